// The simulated port's files: register file, trace writing and reading, and
// where they live.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "input32/simport.h"
#include "input32/trace.h"
#include "trace_writer.h"
#include "vk_test/temp_dir.h"

namespace {

using input32::Access;
using input32::SimRegisters;
using input32::TraceRecord;
using input32::TraceWriter;
using vk_test::TempDir;

// --- addresses ---------------------------------------------------------

struct AddressRow {
  // base is the base an address belongs to: 888 to 890 give 888, and 632 to 634 give 632. index is
  // set only for a base itself: 888 is port 0 and 632 is port 1.
  std::int16_t address;
  std::optional<std::int16_t> base;
  std::optional<int> index;  // of the address taken as a base
};

class Addresses : public ::testing::TestWithParam<AddressRow> {};

TEST_P(Addresses, BaseAndIndex) {
  EXPECT_EQ(input32::BaseOf(GetParam().address), GetParam().base);
  EXPECT_EQ(input32::PortIndexOf(GetParam().address), GetParam().index);
}

// Addresses just outside either range (887, 891, 635), zero and negative addresses have neither a
// base nor an index.
INSTANTIATE_TEST_SUITE_P(Table, Addresses,
                         ::testing::Values(AddressRow{888, 888, 0}, AddressRow{889, 888, {}},
                                           AddressRow{890, 888, {}}, AddressRow{891, {}, {}},
                                           AddressRow{887, {}, {}}, AddressRow{632, 632, 1},
                                           AddressRow{634, 632, {}}, AddressRow{635, {}, {}},
                                           AddressRow{0, {}, {}}, AddressRow{-888, {}, {}}));

// --- folder ------------------------------------------------------------

class ScopedEnv {
 public:
  // A nullptr value unsets the variable for the object's life, and the destructor brings back the
  // old value if there was one. name_ is kept as a pointer, so the name must outlive the object;
  // the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// nullptr leaves the variable unset, and an empty string sets it to empty.
struct FolderRow {
  const char* simportDir;
  const char* runtimeDir;
  std::string expected;
};

class Folder : public ::testing::TestWithParam<FolderRow> {};

// Both variables are restored when the ScopedEnv objects end, in the reverse order of setting.
TEST_P(Folder, FromEnvironment) {
  ScopedEnv own("VK_SIMPORT_DIR", GetParam().simportDir);
  ScopedEnv runtime("XDG_RUNTIME_DIR", GetParam().runtimeDir);
  EXPECT_EQ(input32::SimulatedPortDir(), GetParam().expected);
}

// A non-empty VK_SIMPORT_DIR is used as it is, and an empty one counts as unset. Next, a non-empty
// XDG_RUNTIME_DIR gets vksetup appended. Otherwise the folder is /tmp/vksetup- followed by the
// user id, so uid 1000 gives /tmp/vksetup-1000.
INSTANTIATE_TEST_SUITE_P(
    Table, Folder,
    ::testing::Values(FolderRow{"/x/sim", "/run/user/7", "/x/sim"},
                      FolderRow{nullptr, "/run/user/7", "/run/user/7/vksetup"},
                      FolderRow{"", "/run/user/7", "/run/user/7/vksetup"},
                      FolderRow{nullptr, nullptr, "/tmp/vksetup-" + std::to_string(getuid())},
                      FolderRow{nullptr, "", "/tmp/vksetup-" + std::to_string(getuid())}));

// --- register file -----------------------------------------------------

TEST(RegisterFile, CreatesFolderAndStartsAtZero) {
  // Open creates both missing folder levels, and both bases then read all zero.
  TempDir dir;
  const auto folder = dir.path() / "new" / "deeper";
  ASSERT_TRUE(input32::RegisterFile::Open(folder).has_value());
  for (std::int16_t base : {input32::kBaseLpt1, input32::kBaseLpt2}) {
    EXPECT_EQ(input32::ReadSimulatedRegisters(folder, base), SimRegisters{}) << base;
  }
}

// portIndex 0 and 1 are the ports at 888 and 632. Offsets 0, 1 and 2 are the first, second and
// third fields of SimRegisters, which the port tests read as data, status and control. Here the
// status cell is written directly, which a port write cannot do.
struct CellRow {
  int portIndex;
  int offset;
  std::uint8_t value;
  std::int16_t base;
  SimRegisters expected;
};

class RegisterCells : public ::testing::TestWithParam<CellRow> {};

// Two RegisterFile objects open the same file. A Write through one is read back through the other
// without reopening, and ReadSimulatedRegisters sees it only under the expected base.
TEST_P(RegisterCells, WriteIsSeenByAnotherMappingAndByTheReader) {
  TempDir dir;
  const CellRow& row = GetParam();
  auto writer = input32::RegisterFile::Open(dir.path());
  auto other = input32::RegisterFile::Open(dir.path());
  ASSERT_TRUE(writer && other);
  writer->Write(row.portIndex, row.offset, row.value);
  EXPECT_EQ(other->Read(row.portIndex, row.offset), row.value);
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), row.base), row.expected);
  // The other base is untouched.
  const std::int16_t otherBase = row.base == 888 ? 632 : 888;
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), otherBase), SimRegisters{});
}

INSTANTIATE_TEST_SUITE_P(Table, RegisterCells,
                         ::testing::Values(CellRow{0, 0, 0xA5, 888, {0xA5, 0, 0}},
                                           CellRow{0, 1, 0x78, 888, {0, 0x78, 0}},
                                           CellRow{0, 2, 0x0F, 888, {0, 0, 0x0F}},
                                           CellRow{1, 0, 0xFF, 632, {0xFF, 0, 0}},
                                           CellRow{1, 1, 0x40, 632, {0, 0x40, 0}},
                                           CellRow{1, 2, 0x01, 632, {0, 0, 0x01}}));

// Each RegisterFile is a temporary that is gone at the end of its statement, so the value read
// back can only come from the file.
TEST(RegisterFile, KeepsValuesAcrossOpens) {
  TempDir dir;
  input32::RegisterFile::Open(dir.path())->Write(0, 2, 0x0B);
  EXPECT_EQ(input32::RegisterFile::Open(dir.path())->Read(0, 2), 0x0B);
}

// Content that is not a register file reads as nullopt, not as zeros, and Open replaces it with a
// cleared port.
TEST(RegisterFile, ForeignContentIsReplacedByAClearPort) {
  TempDir dir;
  std::ofstream(dir.path() / input32::kRegisterFileName) << "not a register file at all!!!!!!";
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 888), std::nullopt);
  ASSERT_TRUE(input32::RegisterFile::Open(dir.path()).has_value());
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 888), SimRegisters{});
}

// A regular file stands where the folder should be, so Open fails, and the error it writes names
// that path.
TEST(RegisterFile, FolderThatIsAFileIsRefusedWithAReason) {
  TempDir dir;
  std::ofstream(dir.path() / "plain") << "x";
  std::string error;
  EXPECT_FALSE(input32::RegisterFile::Open(dir.path() / "plain", &error).has_value());
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

// Setting a status creates the register file and changes only the status of 632, so 888 stays
// zero. 889 is not a base, so setting it is refused, and reading it gives nullopt even though the
// file now exists.
TEST(SimulatedStatus, SetCreatesTheFileAndOnlyTouchesStatus) {
  TempDir dir;
  ASSERT_TRUE(input32::SetSimulatedStatus(dir.path(), 632, 0x60));
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 632), (SimRegisters{0, 0x60, 0}));
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 888), SimRegisters{});
  EXPECT_FALSE(input32::SetSimulatedStatus(dir.path(), 889, 0x60));
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 889), std::nullopt);
}

// Without a register file the read gives nullopt, not zeros.
TEST(SimulatedStatus, MissingFileReadsNothing) {
  TempDir dir;
  EXPECT_EQ(input32::ReadSimulatedRegisters(dir.path(), 888), std::nullopt);
}

// The results of both Open calls are temporaries, so nothing holds the files open when
// RemoveSimulatedPortFiles deletes them.
TEST(SimulatedFiles, RemoveClearsBoth) {
  TempDir dir;
  ASSERT_TRUE(input32::RegisterFile::Open(dir.path()));
  ASSERT_TRUE(TraceWriter::Open(dir.path() / input32::kTraceFileName, TraceWriter::kDefaultLimit));
  input32::RemoveSimulatedPortFiles(dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / input32::kRegisterFileName));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / input32::kTraceFileName));
}

// --- trace -------------------------------------------------------------

std::vector<TraceRecord> Written(const std::vector<TraceRecord>& records) {
  // Copies the records with ticks zeroed, because the writer stamps its own times and these cannot
  // be predicted.
  std::vector<TraceRecord> result;
  for (TraceRecord record : records) {
    record.ticks = 0;
    result.push_back(record);
  }
  return result;
}

// The ticks of the given records are ignored, since Append takes only the address, value and
// access.
void Append(TraceWriter& writer, const std::vector<TraceRecord>& records) {
  for (const TraceRecord& record : records)
    writer.Append(record.address, record.value, record.access);
}

// Addresses, values and access kinds come back in append order, nothing is counted as dropped, and
// ticks never fall from one record to the next.
TEST(Trace, RecordsComeBackInOrderWithRisingTimes) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  const std::vector<TraceRecord> accesses{{0, 888, 0x02, Access::Write},
                                          {0, 888, 0x03, Access::Write},
                                          {0, 890, 0x08, Access::Read},
                                          {0, 633, 0x40, Access::Read}};
  {
    // The writer lives in a block, so it is gone before the file is read.
    auto writer = TraceWriter::Open(file, TraceWriter::kDefaultLimit);
    ASSERT_TRUE(writer);
    Append(*writer, accesses);
  }
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records), accesses);
  EXPECT_EQ(trace->dropped, 0u);
  for (std::size_t i = 1; i < trace->records.size(); ++i) {
    EXPECT_GE(trace->records[i].ticks, trace->records[i - 1].ticks);
  }
}

// A second writer on an existing trace adds after the records already there instead of starting
// over.
TEST(Trace, ReopeningAppends) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  TraceWriter::Open(file, TraceWriter::kDefaultLimit)->Append(888, 1, Access::Write);
  TraceWriter::Open(file, TraceWriter::kDefaultLimit)->Append(888, 2, Access::Write);
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records),
            (std::vector<TraceRecord>{{0, 888, 1, Access::Write}, {0, 888, 2, Access::Write}}));
}

TEST(Trace, GrowsPastTheFirstChunk) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  // One chunk's worth of records plus 10, so the file must grow past its first chunk. The last
  // value is count - 1 cut to 8 bits by the cast.
  const std::size_t count = TraceWriter::kChunk / sizeof(input32::trace_format::Record) + 10;
  {
    auto writer = TraceWriter::Open(file, TraceWriter::kDefaultLimit);
    for (std::size_t i = 0; i < count; ++i) {
      writer->Append(888, static_cast<std::uint8_t>(i), Access::Write);
    }
  }
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  ASSERT_EQ(trace->records.size(), count);
  EXPECT_EQ(trace->records.back().value, static_cast<std::uint8_t>(count - 1));
  EXPECT_EQ(trace->dropped, 0u);
}

TEST(Trace, PastTheLimitAccessesAreCountedAsDropped) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  // Room for exactly three records after the header. Of five appends, values 0, 1 and 2 are kept,
  // and the other two are counted in dropped.
  const std::size_t limit =
      sizeof(input32::trace_format::Header) + 3 * sizeof(input32::trace_format::Record);
  {
    auto writer = TraceWriter::Open(file, limit);
    for (std::uint8_t i = 0; i < 5; ++i) writer->Append(888, i, Access::Write);
  }
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  ASSERT_EQ(trace->records.size(), 3u);
  EXPECT_EQ(trace->records[2].value, 2);
  EXPECT_EQ(trace->dropped, 2u);
}

TEST(Trace, FullTraceIsStartedAnewWhileItsWriterGoesOn) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  // Room for two records, so the first writer's three appends fill the trace. A second Open on the
  // full file starts the trace anew, holding only its own record with no drops, and the first
  // writer's later append does not reach it. The folder still holds just one entry.
  const std::size_t limit =
      sizeof(input32::trace_format::Header) + 2 * sizeof(input32::trace_format::Record);
  auto first = TraceWriter::Open(file, limit);
  ASSERT_TRUE(first);
  for (std::uint8_t i = 0; i < 3; ++i) first->Append(888, i, Access::Write);

  auto second = TraceWriter::Open(file, limit);
  ASSERT_TRUE(second);
  second->Append(632, 9, Access::Write);
  first->Append(888, 7, Access::Write);  // into its own, put-aside file

  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records), (std::vector<TraceRecord>{{0, 632, 9, Access::Write}}));
  EXPECT_EQ(trace->dropped, 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary left behind
}

// A record of all zero bytes is taken as a slot that was claimed but never filled. It is left out,
// and the records around it are kept.
TEST(Trace, SlotClaimedButNeverFilledIsSkipped) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  {
    auto writer = TraceWriter::Open(file, TraceWriter::kDefaultLimit);
    writer->Append(888, 1, Access::Write);
    writer->Append(888, 2, Access::Write);
    writer->Append(888, 3, Access::Write);
  }
  // Empty the middle slot as a writer killed mid-record leaves it.
  const int fd = open(file.c_str(), O_RDWR);
  const char zero[sizeof(input32::trace_format::Record)] = {};
  // The offset of the second slot is the header plus one record.
  ASSERT_EQ(pwrite(fd, zero, sizeof zero,
                   sizeof(input32::trace_format::Header) + sizeof(input32::trace_format::Record)),
            static_cast<ssize_t>(sizeof zero));
  close(fd);
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records),
            (std::vector<TraceRecord>{{0, 888, 1, Access::Write}, {0, 888, 3, Access::Write}}));
}

// name labels the case in test output through PrintTo.
struct BadTraceRow {
  std::string name;
  std::string content;  // empty: no file at all
};

void PrintTo(const BadTraceRow& row, std::ostream* out) { *out << row.name; }

class BadTrace : public ::testing::TestWithParam<BadTraceRow> {};

// Every bad case gives no trace and an error that names the trace file.
TEST_P(BadTrace, IsRefusedWithAReason) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  if (!GetParam().content.empty()) std::ofstream(file, std::ios::binary) << GetParam().content;
  std::string error;
  EXPECT_FALSE(input32::ReadTrace(file, &error).has_value());
  EXPECT_NE(error.find(input32::kTraceFileName), std::string::npos) << error;
}

// The cases are: no file at all, a file of only the 8-byte tag, 64 bytes of x, and two 64-byte
// files that start with the tag but whose header the reader refuses.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTrace,
    ::testing::Values(BadTraceRow{"missing", ""}, BadTraceRow{"short", "VKSIMTRC"},
                      BadTraceRow{"foreign", std::string(64, 'x')},
                      BadTraceRow{"other version", std::string("VKSIMTRC\x09\0\0\0\x10\0\0\0", 16) +
                                                       std::string(48, '\0')},
                      // Times could not be turned into seconds.
                      BadTraceRow{"no counter frequency",
                                  std::string("VKSIMTRC\x01\0\0\0\x10\0\0\0", 16) +
                                      std::string(48, '\0')}));

// A folder at the trace path is refused with an error that mentions the word folder.
TEST(Trace, FolderIsRefusedWithAReason) {
  TempDir dir;
  const auto folder = dir.path() / input32::kTraceFileName;
  std::filesystem::create_directory(folder);
  std::string error;
  EXPECT_FALSE(input32::ReadTrace(folder, &error).has_value());
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST(Trace, RecordCutShortAtTheEndIsLeftOut) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  {
    auto writer = TraceWriter::Open(file, TraceWriter::kDefaultLimit);
    for (std::uint8_t i = 1; i <= 3; ++i) writer->Append(888, i, Access::Write);
  }
  // The file is cut to the header, two whole records and 5 bytes of the third. The partial third
  // record is left out without an error.
  std::filesystem::resize_file(
      file, sizeof(input32::trace_format::Header) + 2 * sizeof(input32::trace_format::Record) + 5);
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records),
            (std::vector<TraceRecord>{{0, 888, 1, Access::Write}, {0, 888, 2, Access::Write}}));
}

// A long trace comes in bounded batches, in order, with unfilled slots
// skipped wherever they fall.
TEST(TraceReader, StreamsInBoundedBatches) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  // Two full batches plus 7 slots. Slot i gets address i % 1000, so each record shows which slot
  // it came from.
  const std::size_t count = 2 * input32::TraceReader::kBatch + 7;
  {
    auto writer = TraceWriter::Open(file, TraceWriter::kDefaultLimit);
    for (std::size_t i = 0; i < count; ++i) {
      writer->Append(static_cast<std::int16_t>(i % 1000), static_cast<std::uint8_t>(i),
                     Access::Write);
    }
  }
  // Empty the slot that ends the first batch.
  const int fd = open(file.c_str(), O_RDWR);
  const char zero[sizeof(input32::trace_format::Record)] = {};
  // Zeroes slot kBatch - 1, which is the last slot of the first batch.
  ASSERT_EQ(pwrite(fd, zero, sizeof zero,
                   sizeof(input32::trace_format::Header) +
                       (input32::TraceReader::kBatch - 1) * sizeof(input32::trace_format::Record)),
            static_cast<ssize_t>(sizeof zero));
  close(fd);

  auto reader = input32::TraceReader::Open(file);
  ASSERT_TRUE(reader);
  // slotCount counts slots, the emptied one included.
  EXPECT_EQ(reader->slotCount(), count);
  std::vector<std::size_t> seen;
  // Only an empty batch ends the loop. The first batch, whose last slot was emptied, still returns
  // its other records, so reading goes on.
  for (auto batch = reader->Next(); !batch.empty(); batch = reader->Next()) {
    EXPECT_LE(batch.size(), input32::TraceReader::kBatch);
    for (const TraceRecord& record : batch)
      seen.push_back(static_cast<std::size_t>(record.address));
  }
  EXPECT_TRUE(reader->error().empty());
  // One record fewer than slots, because only the emptied slot is missing.
  ASSERT_EQ(seen.size(), count - 1);
  // After the emptied slot, slot runs one ahead of i: record kBatch - 1 comes from slot kBatch.
  for (std::size_t i = 0, slot = 0; i < seen.size(); ++i, ++slot) {
    if (slot == input32::TraceReader::kBatch - 1) ++slot;
    ASSERT_EQ(seen[i], slot % 1000) << "record " << i;
  }
}

// A trace file holding 100 bytes that are not a trace is started over by Open, so reading gives
// only the one appended record.
TEST(Trace, ForeignFileIsStartedAnewByTheWriter) {
  TempDir dir;
  const auto file = dir.path() / input32::kTraceFileName;
  std::ofstream(file, std::ios::binary) << std::string(100, 'x');
  TraceWriter::Open(file, TraceWriter::kDefaultLimit)->Append(632, 7, Access::Read);
  const auto trace = input32::ReadTrace(file);
  ASSERT_TRUE(trace);
  EXPECT_EQ(Written(trace->records), (std::vector<TraceRecord>{{0, 632, 7, Access::Read}}));
}

}  // namespace
