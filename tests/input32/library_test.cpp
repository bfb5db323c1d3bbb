// libinput32.so as its callers see it: bound by name, on the simulated port.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "shown_texts.h"
#include "vk_test/temp_dir.h"

namespace {

using input32::Access;
using input32::SimRegisters;
using input32::TraceRecord;
using input32_test::ShownTexts;
using vk_test::TempDir;

// Bound once for the whole test program, as the program binds it once.
input32::PortLibrary& Port() {
  // A function-local static, built on the first call and shared by all tests, so every test uses
  // the same binding.
  static input32::PortLibrary port;
  return port;
}

// A function the library exports; a missing one fails the test, not the program.
template <typename Fn>
Fn* Exported(const char* name) {
  // Static inside a template, so each Fn type has its own LazyLibrary, loaded at its first use and
  // kept for the whole program.
  static platform::LazyLibrary library(input32::kLibraryFileName);
  auto* function = reinterpret_cast<Fn*>(library.Symbol(name));
  // ADD_FAILURE records the failure and carries on, so every caller must test the result for
  // nullptr.
  if (function == nullptr) ADD_FAILURE() << name << ": " << library.lastError();
  return function;
}

// Called from SetUp and TearDown. When Input32_Reset is not exported, the failure is recorded and
// nothing is called.
void ResetPort() {
  if (auto* reset = Exported<void()>("Input32_Reset")) reset();
}
// The fallback text cannot equal any backend name the tests expect, so a missing export fails the
// comparison instead of crashing.
std::string BackendOf(std::int16_t base) {
  auto* backend = Exported<const char*(std::int16_t)>("Input32_Backend");
  return backend != nullptr ? backend(base) : "<no Input32_Backend>";
}

// Starts at -1 so that a failed Inp32, which leaves value as it was, shows up as -1 rather than as
// a plausible 0.
std::int16_t In(std::int16_t address) {
  std::int16_t value = -1;
  EXPECT_TRUE(Port().Inp32(address, value));
  return value;
}
void Out(std::int16_t address, std::int16_t value) { EXPECT_TRUE(Port().Out32(address, value)); }

// Every test on a fresh simulated port in its own folder.
class SimulatedLibrary : public ::testing::Test {
 protected:
  // The environment is set before the reset, and the folder is this fixture's own TempDir, so each
  // test's register and trace files start in an empty folder.
  void SetUp() override {
    setenv("VK_PORT", "sim", 1);
    setenv("VK_SIMPORT_DIR", dir_.path().c_str(), 1);
    ResetPort();
  }
  // Resets while the variables are still set, then clears all three, including VK_PARPORT_DEV_DIR,
  // which only one test sets.
  void TearDown() override {
    ResetPort();
    unsetenv("VK_PORT");
    unsetenv("VK_SIMPORT_DIR");
    unsetenv("VK_PARPORT_DEV_DIR");
  }
  // An unreadable trace counts as a test failure and gives an empty list, so later size checks
  // fail too rather than crash.
  std::vector<TraceRecord> TraceRecords() const {
    auto trace = input32::ReadTrace(dir_.path() / input32::kTraceFileName);
    EXPECT_TRUE(trace.has_value());
    return trace ? trace->records : std::vector<TraceRecord>{};
  }

  // Declared before box_, so box_ is destroyed first. Tests that expect no message check that box_
  // is empty.
  TempDir dir_;
  platform::ScopedScriptedMessageBoxes box_;
};

struct RoundTripRow {
  std::int16_t address;
  std::int16_t written;
  std::int16_t read;
};

class RoundTrip : public SimulatedLibrary, public ::testing::WithParamInterface<RoundTripRow> {};

// row.read is what the register keeps of row.written when the same address is read back.
TEST_P(RoundTrip, ReadGivesWhatTheRegisterHolds) {
  const RoundTripRow& row = GetParam();
  Out(row.address, row.written);
  EXPECT_EQ(In(row.address), row.read);
  EXPECT_TRUE(ShownTexts(box_).empty());
}

// 888 and 632 are data, 890 and 634 control, and 889 and 633 status. A status write is dropped, so
// it reads 0. Only the low 8 bits are kept: 0x1FF reads 0xFF, and -1, with all bits set, also
// reads 0xFF.
INSTANTIATE_TEST_SUITE_P(Table, RoundTrip,
                         ::testing::Values(RoundTripRow{888, 0xA5, 0xA5}, RoundTripRow{888, 0, 0},
                                           RoundTripRow{890, 0x0B, 0x0B},
                                           RoundTripRow{889, 0x55, 0},  // status is read only
                                           RoundTripRow{632, 0x5A, 0x5A},
                                           RoundTripRow{634, 0x04, 0x04},
                                           RoundTripRow{633, 0x55, 0},
                                           RoundTripRow{888, 0x1FF, 0xFF},  // low 8 bits only
                                           RoundTripRow{890, -1, 0xFF}));

// Data and control written at 888 and 890 land in the 888 entry, those at 632 and 634 in the 632
// entry, and status stays 0 in both.
TEST_F(SimulatedLibrary, BasesAreSeparatePorts) {
  Out(888, 0x11);
  Out(890, 0x02);
  Out(632, 0x22);
  Out(634, 0x08);
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir_.path(), 888), (SimRegisters{0x11, 0, 0x02}));
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir_.path(), 632), (SimRegisters{0x22, 0, 0x08}));
}

// Status is set from outside through the register file, and the port then reads it at 889. 633
// belongs to the other base, which was not set, so it reads 0.
TEST_F(SimulatedLibrary, StatusReadsWhatTheTestSets) {
  ASSERT_TRUE(input32::SetSimulatedStatus(dir_.path(), 888, 0x20));
  EXPECT_EQ(In(889), 0x20);
  EXPECT_EQ(In(633), 0);
  // Changed while the port is open: the next read sees it.
  ASSERT_TRUE(input32::SetSimulatedStatus(dir_.path(), 632, 0xC0));
  EXPECT_EQ(In(633), 0xC0);
}

// Ticks are zeroed because times vary. Every access must appear in order with its value, reads
// included; those reads give 0 because the registers were never written.
TEST_F(SimulatedLibrary, EveryAccessIsTraced) {
  Out(888, 0x02);
  Out(888, 0x03);
  In(890);
  Out(634, 0x01);
  In(889);
  std::vector<TraceRecord> records = TraceRecords();
  for (TraceRecord& record : records) record.ticks = 0;
  EXPECT_EQ(records, (std::vector<TraceRecord>{{0, 888, 0x02, Access::Write},
                                               {0, 888, 0x03, Access::Write},
                                               {0, 890, 0x00, Access::Read},
                                               {0, 634, 0x01, Access::Write},
                                               {0, 889, 0x00, Access::Read}}));
}

// Each pass writes 0x02, 0x03, 0x02. Direction bit 1 stays high while step bit 0 rises and falls,
// so three passes decode to three step events, each with direction set and data 0x03.
TEST_F(SimulatedLibrary, StepPulseDecodesFromTheTrace) {
  // X1 step on pin 2 (bit 0), direction on pin 3 (bit 1), as a jog writes it.
  for (int step = 0; step < 3; ++step) {
    Out(888, 0x02);
    Out(888, 0x03);
    Out(888, 0x02);
  }
  const std::vector<TraceRecord> records = TraceRecords();
  const input32::StepLines x1{0x01, 0x02};
  // {&x1, 1} is a span of one set of step lines, decoded from the writes to base 888.
  const auto events = input32::DecodeSteps(records, 888, {&x1, 1});
  ASSERT_EQ(events.size(), 3u);
  for (const auto& event : events) {
    EXPECT_TRUE(event.direction);
    EXPECT_EQ(event.data, 0x03);
    EXPECT_TRUE(event.pulseWidth.has_value());
    EXPECT_TRUE(event.directionSetup.has_value());
  }
}

// 890 is not a base, so it has no backend and gives an empty name.
TEST_F(SimulatedLibrary, SimSettingChoosesTheSimulatedPort) {
  EXPECT_EQ(BackendOf(888), "sim");
  EXPECT_EQ(BackendOf(632), "sim");
  EXPECT_EQ(BackendOf(890), "");
}

// With no VK_PORT and a device folder that does not exist, the port chosen after the reset is the
// simulated one, and choosing it shows no message.
TEST_F(SimulatedLibrary, DefaultWithoutDeviceIsSimulatedWithoutMessage) {
  unsetenv("VK_PORT");
  setenv("VK_PARPORT_DEV_DIR", (dir_.path() / "no-dev").c_str(), 1);
  ResetPort();
  Out(888, 0x42);
  EXPECT_EQ(BackendOf(888), "sim");
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir_.path(), 888), (SimRegisters{0x42, 0, 0}));
  EXPECT_TRUE(ShownTexts(box_).empty());
}

// The files are removed after the reset, so the next access starts from new files: data reads 0
// and the trace holds only that one read.
TEST_F(SimulatedLibrary, RemovedFilesGiveAClearPort) {
  Out(888, 0x42);
  ResetPort();
  input32::RemoveSimulatedPortFiles(dir_.path());
  EXPECT_EQ(In(888), 0);
  EXPECT_EQ(TraceRecords().size(), 1u);  // only the read just made
}

// --- the emergency path of a signal handler -----------------------------

struct EmergencyRow {
  // Also names each instance of the test, through the lambda given to the instantiation.
  const char* name;
  std::int16_t opened;                    // the base a normal access opened first
  std::uint8_t before;                    // written to its control register
  std::int16_t base;                      // the base made safe
  std::uint8_t lpt1Control, lpt2Control;  // afterwards
};

class EmergencyControl : public SimulatedLibrary,
                         public ::testing::WithParamInterface<EmergencyRow> {};

// Writing the control register of row.opened opens that base through a normal access. The
// emergency function then clears 0x04 and sets 0x08 in the control register of row.base, and the
// control registers of both ports are checked.
TEST_P(EmergencyControl, ClearsAndSetsOnlyThroughAPortAlreadyOpen) {
  const EmergencyRow& row = GetParam();
  Out(static_cast<std::int16_t>(row.opened + 2), row.before);
  auto* emergency = Port().EmergencyControl();
  ASSERT_NE(emergency, nullptr);
  emergency(row.base, 0x04, 0x08);  // heating bit off, enable bit set (drivers off)
  const auto lpt1 = input32::ReadSimulatedRegisters(dir_.path(), 888);
  const auto lpt2 = input32::ReadSimulatedRegisters(dir_.path(), 632);
  // ReadSimulatedRegisters gives nullopt when the register file is missing, so both files must
  // exist here.
  ASSERT_TRUE(lpt1 && lpt2);
  EXPECT_EQ(lpt1->control, row.lpt1Control);
  EXPECT_EQ(lpt2->control, row.lpt2Control);
}

// Worked: 0x06 with 0x04 cleared and 0x08 set gives 0x0A, and 0x05 at 632 gives 0x09. When
// row.base was never opened (632 after only 888 was) or is not a base at all (700), nothing
// changes and 888 keeps 0x04.
INSTANTIATE_TEST_SUITE_P(
    Table, EmergencyControl,
    ::testing::Values(EmergencyRow{"heating_on_drivers_on", 888, 0x06, 888, 0x0A, 0},
                      EmergencyRow{"already_safe", 888, 0x08, 888, 0x08, 0},
                      EmergencyRow{"second_port", 632, 0x05, 632, 0, 0x09},
                      // Nothing is opened from a signal handler.
                      EmergencyRow{"base_never_opened", 888, 0x04, 632, 0x04, 0},
                      EmergencyRow{"no_base", 888, 0x04, 700, 0x04, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a writer that is killed -------------------------------------------

struct KilledRow {
  // writes are address=value arguments for the helper, applied in order. lpt1 and lpt2 are the
  // registers expected afterwards at 888 and 632, where {} means all zero.
  std::vector<std::string> writes;
  SimRegisters lpt1;
  SimRegisters lpt2;
};

class KilledWriter : public SimulatedLibrary, public ::testing::WithParamInterface<KilledRow> {};

// Runs the helper with the writes, waits for "ready" and kills it hard.
void RunAndKill(const std::vector<std::string>& writes) {
  // The child's stdout becomes the write end of the pipe, and the child replaces itself with the
  // helper, passing the writes as arguments. If execv fails, the child leaves with 127.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    std::vector<char*> argv{const_cast<char*>(INPUT32_SIM_WRITER)};
    for (const std::string& write : writes) argv.push_back(const_cast<char*>(write.c_str()));
    argv.push_back(nullptr);
    execv(INPUT32_SIM_WRITER, argv.data());
    // _exit rather than exit, so the forked copy runs none of the test program's exit handlers or
    // stdio flushes.
    _exit(127);
  }
  // Closing the parent's copy of the write end lets read return 0 when the helper dies before
  // writing, instead of blocking.
  close(out[1]);
  char line[16] = {};
  // A single read of at most 15 bytes, so the whole ready line must arrive at once; the kill
  // follows whatever came.
  const ssize_t got = read(out[0], line, sizeof line - 1);
  close(out[0]);
  kill(child, SIGKILL);
  int status = 0;
  // The child is reaped here, before any ASSERT below can return early.
  waitpid(child, &status, 0);
  ASSERT_GT(got, 0) << "the helper ended before it was ready";
  EXPECT_EQ(std::string(line, static_cast<std::size_t>(got)), "ready\n");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// After a SIGKILL, the register file holds the last value of each register, and the trace holds
// one write record per argument. Opening the port again in this process reads the same data at 888
// and the same control at 634.
TEST_P(KilledWriter, RegisterFileShowsTheLastState) {
  RunAndKill(GetParam().writes);
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir_.path(), 888), GetParam().lpt1);
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir_.path(), 632), GetParam().lpt2);
  const std::vector<TraceRecord> records = TraceRecords();
  ASSERT_EQ(records.size(), GetParam().writes.size());
  for (const TraceRecord& record : records) EXPECT_EQ(record.access, Access::Write);
  // And this process, opening the same port now, reads the same state.
  EXPECT_EQ(In(888), GetParam().lpt1.data);
  EXPECT_EQ(In(634), GetParam().lpt2.control);
}

// In the third row, 889=9 writes the read-only status of 888, so 888 stays all zero while the
// write is still traced. In the last row, 888=0 overwrites the earlier 888=1.
INSTANTIATE_TEST_SUITE_P(
    Table, KilledWriter,
    ::testing::Values(KilledRow{{"888=5"}, {5, 0, 0}, {}},
                      KilledRow{{"888=3", "888=2", "890=11"}, {2, 0, 11}, {}},
                      KilledRow{{"632=255", "634=4", "889=9"}, {}, {255, 0, 4}},
                      KilledRow{
                          {"888=1", "632=2", "890=3", "634=4", "888=0"}, {0, 0, 3}, {2, 0, 4}}));

}  // namespace
