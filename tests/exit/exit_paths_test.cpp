// The hot wire is never left on: every way out of the program, each taken by
// a process of its own, leaves the heating off and the motor drivers
// disabled on the simulated port (control register: heating pin 16 is bit 2,
// cleared; motor pin 17 is bit 3, set) and, with the USB card, a last report
// with every output off.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "input32/simport.h"
#include "input32/trace.h"
#include "mchid/simhid.h"
#include "mchid/trace.h"
#include "platform/profile.h"
#include "vk_test/child_process.h"
#include "vk_test/temp_dir.h"
#include "vk_test/within.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Masks on the control register: 0x04 is bit 2 (heating pin 16), 0x08 is bit 3 (motor pin 17).
constexpr std::uint8_t kHeatingBit = 0x04;
constexpr std::uint8_t kEnableBit = 0x08;

// Writes the same fresh settings for every test, with pins 16 and 17 as the masks above expect. No
// Projet section is written, so its appearance later shows that a save ran.
void WriteIni(const fs::path& ini) {
  const std::vector<std::array<const char*, 3>> keys = {
      {"Langue", "Langue", "0"},      {"Avance", "X1_Avance", "2"},
      {"Avance", "X2_Avance", "4"},   {"Avance", "Y1_Avance", "6"},
      {"Avance", "Y2_Avance", "8"},   {"Avance", "X1_mm", "0.3"},
      {"Avance", "X2_mm", "0.3"},     {"Avance", "Y1_mm", "0.3"},
      {"Avance", "Y2_mm", "0.3"},     {"sens", "X1_Sens", "3"},
      {"sens", "X2_Sens", "5"},       {"sens", "Y1_Sens", "7"},
      {"sens", "Y2_Sens", "9"},       {"Pas", "X1_NbPas", "200"},
      {"Pas", "X2_NbPas", "200"},     {"Pas", "Y1_NbPas", "200"},
      {"Pas", "Y2_NbPas", "200"},     {"Vitesse", "V_Max", "6"},
      {"Machine", "Largeur", "300"},  {"Machine", "Hauteur", "100"},
      {"Machine", "Longueur", "500"}, {"Machine", "Carte", "MM2001"},
      {"Machine", "Butees", "False"}, {"Chauffe", "Timer_Chauffe", "250"},
      {"Pins", "Pin_Moteur", "17"},   {"Pins", "Pin_Timer", "10"},
      {"Pins", "Pin_Chauffe", "16"},  {"Port", "LPT", "-1"}};
  // Each entry goes through the profile writer, so the file has the layout the program itself
  // reads.
  for (const auto& [section, key, value] : keys) platform::profile::Put(ini, section, key, value);
}

class ExitPath : public ::testing::Test {
 protected:
  // The members are built before this body runs, so dir_ already exists here and the ini is in
  // place before any child starts.
  ExitPath() { WriteIni(dir_ / "VELKOR.INI"); }

  // The offscreen platform needs no display. Both the simulated port and the simulated card are
  // pointed at the test's folder, so the child's registers and traces land where the test reads
  // them.
  std::vector<std::string> Environment() const {
    return {"QT_QPA_PLATFORM=offscreen", "VK_PORT=sim", "VK_SIMPORT_DIR=" + dir_.path().string(),
            "VK_HID=sim", "VK_SIMHID_DIR=" + dir_.path().string()};
  }
  // Returns 0xFF when no register file exists. That value has bit 2 set, so ExpectThePortSafe then
  // fails on the heating check instead of passing for lack of a file.
  std::uint8_t Control() const {
    const auto registers = input32::ReadSimulatedRegisters(dir_.path(), 888);
    return registers ? registers->control : 0xFF;
  }
  // Whether the heating line was ever switched on: the way out mattered.
  bool HeatedOnThePort() const {
    const auto trace = input32::ReadTrace(dir_ / input32::kTraceFileName);
    if (!trace) return false;
    // Only writes to the register at 890 with the heating bit set count; reads and writes to other
    // addresses are ignored.
    return std::any_of(trace->records.begin(), trace->records.end(), [](const auto& r) {
      return r.access == input32::Access::Write && r.address == 890 && (r.value & kHeatingBit);
    });
  }
  // With no trace file this gives an empty list, so HeatedOnTheCard is then false and
  // ExpectLeftSafe stops at its ASSERT_FALSE.
  std::vector<mchid::ReportRecord> Reports() const {
    const auto trace = mchid::ReadReportTrace(dir_ / mchid::kSimTraceFileName);
    return trace ? trace->records : std::vector<mchid::ReportRecord>{};
  }
  bool HeatedOnTheCard() const {
    const auto reports = Reports();
    return std::any_of(reports.begin(), reports.end(),
                       [](const auto& r) { return r.bytes[1] == 0x11 && (r.bytes[2] & 0x90); });
  }
  bool Saved() const {
    // Projet/Machine is never written by WriteIni, so finding "Default" there shows the program's
    // own save ran.
    return platform::profile::Get(dir_ / "VELKOR.INI", "Projet", "Machine", "") == "Default";
  }
  void PlugTheCard() const {
    // Called before the child starts, so the program finds the card already present at its start.
    ASSERT_TRUE(mchid::SimCardFile::Open(dir_.path())->Plug({}, "EXIT01"));
  }
  // The port's control register: heating bit clear, motor-enable bit set.
  void ExpectThePortSafe() const {
    EXPECT_FALSE(Control() & kHeatingBit);
    EXPECT_TRUE(Control() & kEnableBit);
  }
  // The way out mattered (the wire had been heated), and the outputs it
  // drove were left safe: on the card, a last report with every output off.
  void ExpectLeftSafe(bool card) const {
    if (card) {
      EXPECT_TRUE(HeatedOnTheCard());
      const auto reports = Reports();
      ASSERT_FALSE(reports.empty());
      // Only the last report counts, and only its first four bytes are compared: 0, 0x11, 0, 0.
      EXPECT_EQ(Bytes(reports.back().bytes.begin(), reports.back().bytes.begin() + 4),
                (Bytes{0, 0x11, 0, 0}));
    } else {
      EXPECT_TRUE(HeatedOnThePort());
      ExpectThePortSafe();
    }
  }

  vk_test::TempDir dir_;
};

// --- ways out taken from inside the window ------------------------------

struct InsideRow {
  const char* name;
  const char* what;     // heat, jog
  const char* trigger;  // stop, close, quit
  bool card;
};

class InsideWayOut : public ExitPath, public ::testing::WithParamInterface<InsideRow> {};

TEST_P(InsideWayOut, LeavesTheHeatingOffAndTheDriversDisabled) {
  const InsideRow& row = GetParam();
  // The card has to be plugged before the program starts; after that the program drives the card
  // and not the port.
  if (row.card) PlugTheCard();
  vk_test::ChildProcess program(EXIT_DRIVER, {dir_.path().string(), row.what, row.trigger},
                                Environment());
  // Wait gives no status if the child has not ended within 60 seconds, which the next line turns
  // into a failure with the child's output.
  const auto status = program.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "the program did not end\n" << program.output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program.output();
  // "running" shows that the trigger hit an activity that had actually started, not a window still
  // loading.
  EXPECT_NE(program.output().find("running"), std::string::npos) << program.output();
  EXPECT_TRUE(Saved());
  ExpectLeftSafe(row.card);
}

INSTANTIATE_TEST_SUITE_P(Table, InsideWayOut,
                         ::testing::Values(InsideRow{"stop_heating", "heat", "stop", false},
                                           InsideRow{"stop_jog", "jog", "stop", false},
                                           InsideRow{"close_heating", "heat", "close", false},
                                           InsideRow{"close_jog", "jog", "close", false},
                                           InsideRow{"quit_heating", "heat", "quit", false},
                                           InsideRow{"quit_jog", "jog", "quit", false},
                                           InsideRow{"card_stop_heating", "heat", "stop", true},
                                           InsideRow{"card_close_jog", "jog", "close", true},
                                           InsideRow{"card_quit_heating", "heat", "quit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- ways out from outside the program --------------------------------------

struct SignalRow {
  const char* name;
  const char* what;
  int signal;
  bool card;
};

class SignalWayOut : public ExitPath, public ::testing::WithParamInterface<SignalRow> {};

TEST_P(SignalWayOut, StopSignalsShutDownNormallyCrashesLeaveTheOutputsSafe) {
  const SignalRow& row = GetParam();
  if (row.card) PlugTheCard();
  vk_test::ChildProcess program(EXIT_DRIVER, {dir_.path().string(), row.what, "none"},
                                Environment());
  // First the activity must be running, then the wire must really be hot, so the signal lands
  // while it matters.
  ASSERT_TRUE(program.WaitForOutput("running")) << program.output();
  // The signal matters once the wire is hot; a slow build may not be there yet.
  ASSERT_TRUE(vk_test::BecomesTrueWithin(std::chrono::seconds(10), [&] {
    return row.card ? HeatedOnTheCard() : HeatedOnThePort();
  })) << program.output();
  // The driver was started with "none", so this signal is its only way out.
  program.Signal(row.signal);
  const auto status = program.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "the program did not end\n" << program.output();

  // INT, TERM and HUP are stop requests: a normal exit with status 0 and a save. Every other
  // signal in the table must still kill the process with that same signal, without a save, yet the
  // outputs must be left safe all the same.
  const bool stop = row.signal == SIGINT || row.signal == SIGTERM || row.signal == SIGHUP;
  if (stop) {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program.output();
    EXPECT_TRUE(Saved());
  } else {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == row.signal) << program.output();
    EXPECT_FALSE(Saved());
  }
  ExpectLeftSafe(row.card);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalWayOut,
                         ::testing::Values(SignalRow{"int_heating", "heat", SIGINT, false},
                                           SignalRow{"term_jog", "jog", SIGTERM, false},
                                           SignalRow{"hup_heating", "heat", SIGHUP, false},
                                           SignalRow{"segv_heating", "heat", SIGSEGV, false},
                                           SignalRow{"segv_jog", "jog", SIGSEGV, false},
                                           SignalRow{"bus_heating", "heat", SIGBUS, false},
                                           SignalRow{"fpe_jog", "jog", SIGFPE, false},
                                           SignalRow{"abrt_heating", "heat", SIGABRT, false},
                                           SignalRow{"card_term_jog", "jog", SIGTERM, true},
                                           SignalRow{"card_hup_heating", "heat", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnplugRow {
  const char* name;
  const char* what;
};

class UnplugWayOut : public ExitPath, public ::testing::WithParamInterface<UnplugRow> {};

// The card pulled out: the activity ends with one message, nothing hangs,
// and the port's outputs are left off.
TEST_P(UnplugWayOut, EndsTheActivityWithOneMessage) {
  // The card handle is kept so that the test can pull the card out while the activity runs.
  auto card = mchid::SimCardFile::Open(dir_.path());
  ASSERT_TRUE(card->Plug({}, "EXIT01"));
  vk_test::ChildProcess program(EXIT_DRIVER, {dir_.path().string(), GetParam().what, "none"},
                                Environment());
  ASSERT_TRUE(program.WaitForOutput("running")) << program.output();
  // The card is removed only after "running" has been printed, so the loss happens in the middle
  // of the activity.
  ASSERT_TRUE(card->Unplug({}));
  const auto status = program.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << "the program did not end\n" << program.output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program.output();
  const std::string& output = program.output();
  const std::size_t said = output.find("The USB card does not answer any more");
  EXPECT_NE(said, std::string::npos) << output;
  // Searching again from just past the first match must find nothing, so the message appears
  // exactly once.
  EXPECT_EQ(output.find("The USB card does not answer any more", said + 1), std::string::npos);
  EXPECT_TRUE(HeatedOnTheCard());
  // The port is checked as well: it must be left with heating off and the drivers disabled even
  // though the card drove the activity.
  ExpectThePortSafe();
}

INSTANTIATE_TEST_SUITE_P(Table, UnplugWayOut,
                         ::testing::Values(UnplugRow{"heating", "heat"}, UnplugRow{"jog", "jog"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the program itself, copied to a folder of its own ----------------------

class Program : public ExitPath {
 protected:
  // Copies the whole program folder except its ini, then adds the test's ini, so the program runs
  // beside settings of its own. Hard links are tried first; if that reports an error, a plain copy
  // is made instead.
  Program() {
    const fs::path copy = dir_ / "vksetup";
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(VK_PROGRAM_DIR)) {
      if (entry.path().filename() == "VELKOR.INI") continue;
      std::error_code linked;
      fs::copy(entry.path(), copy / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
      if (linked)
        fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
    }
    fs::copy_file(dir_ / "VELKOR.INI", copy / "VELKOR.INI");
    ini_ = copy / "VELKOR.INI";
  }

  // Starts the program and waits until it has switched the heating off at
  // its start, then makes the port "hot": heating on, drivers enabled.
  std::unique_ptr<vk_test::ChildProcess> StartHot() {
    auto program = std::make_unique<vk_test::ChildProcess>(
        dir_ / "vksetup" / "vksetup", std::vector<std::string>{}, Environment());
    // Polls every 20 ms for up to 30 seconds for the first write to 890. If none comes, the loop
    // simply ends and the test goes on.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      const auto trace = input32::ReadTrace(dir_ / input32::kTraceFileName);
      if (trace && std::any_of(trace->records.begin(), trace->records.end(), [](const auto& r) {
            return r.access == input32::Access::Write && r.address == 890;
          })) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Written as the running program would have left them.
    input32::RegisterFile::Open(dir_.path())->Write(0, 2, kHeatingBit);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return program;
  }

  fs::path ini_;
};

TEST_F(Program, SigtermRunsTheShutdownWithItsSave) {
  auto program = StartHot();
  program->Signal(SIGTERM);
  const auto status = program->Wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << program->output();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program->output();
  // The copied program reads and saves the ini beside itself, so ini_ is checked here; Saved()
  // reads the test folder's copy, which this program never touches.
  EXPECT_EQ(platform::profile::Get(ini_, "Projet", "Machine", ""), "Default");
  ExpectThePortSafe();
}

TEST_F(Program, SigsegvLeavesTheOutputsSafe) {
  auto program = StartHot();
  program->Signal(SIGSEGV);
  const auto status = program->Wait(std::chrono::seconds(60));
  ASSERT_TRUE(status) << program->output();
  // A crash gets no save check, only the requirement that it died by that signal and still left
  // the port safe.
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV) << program->output();
  ExpectThePortSafe();
}

}  // namespace
