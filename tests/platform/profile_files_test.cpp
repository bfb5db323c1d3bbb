// What stands where a profile file is expected: only a regular file of
// bounded size is read; anything else reads as missing at once, and a write
// fails saying why and leaves it as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/profile.h"
#include "platform/scripted_messagebox.h"
#include "vk_test/temp_dir.h"
#include "vk_test/within.h"

namespace {

namespace fs = std::filesystem;
namespace profile = platform::profile;
using namespace std::chrono_literals;
using vk_test::ResultWithin;
using vk_test::TempDir;

// A file of the given size holding a readable entry, without using the disk.
void SparseFile(const fs::path& file, off_t size) {
  vk_test::WriteBytes(file, "[S]\r\nk=v\r\n");
  // truncate extends the small file with a hole up to the given size, so the entry at its start
  // stays readable while no disk space is used for the rest.
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

struct SpecialRow {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why;    // the reason a write gives
  bool toldTooLarge;  // one message names the file and the limit
};

class ProfileSpecialFile : public ::testing::TestWithParam<SpecialRow> {};

// symlink_status looks at a link itself rather than its target, so a link replaced by a regular
// file would show up as a changed type.
fs::file_status StatusOf(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec);
}

// Each call runs under a 5 s bound, so a FIFO that would block on open or a device that never ends
// fails the test instead of hanging it; the read runs twice so that the message check at the end
// covers repeated reads, and the one directory entry left shows no temporary file remains.
TEST_P(ProfileSpecialFile, ReadsAsMissingAtOnceAndIsNeverReplaced) {
  const SpecialRow& row = GetParam();
  TempDir dir;
  const fs::path file = dir / "VELKOR.INI";
  row.make(file);
  const fs::file_type typeBefore = StatusOf(file).type();
  platform::ScopedScriptedMessageBoxes boxes;

  const auto read = ResultWithin(5s, [file] { return profile::Get(file, "S", "k", "dflt"); });
  ASSERT_TRUE(read.has_value()) << "the read did not return";
  EXPECT_EQ(*read, "dflt");
  const auto again = ResultWithin(5s, [file] { return profile::Get(file, "S", "k", "dflt"); });
  ASSERT_TRUE(again.has_value());

  const auto write = ResultWithin(5s, [file] {
    std::string why;
    const bool written = profile::Put(file, "S", "k", "new", &why);
    return std::make_pair(written, why);
  });
  ASSERT_TRUE(write.has_value()) << "the write did not return";
  EXPECT_FALSE(write->first);
  EXPECT_EQ(write->second, row.why);
  EXPECT_EQ(StatusOf(file).type(), typeBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "no temporary file left behind";

  if (row.toldTooLarge) {
    ASSERT_EQ(boxes->shown().size(), 1u) << "told once, however often it is read";
    EXPECT_NE(boxes->shown()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(boxes->shown()[0].text.find("4 MiB"), std::string::npos);
  } else {
    EXPECT_TRUE(boxes->shown().empty());
  }
}

// The device links check that a link to something that is not a regular file counts as one; both
// oversized rows are sparse, and only they expect the message.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileSpecialFile,
    ::testing::Values(
        SpecialRow{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                   "not a regular file", false},
        SpecialRow{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                   "not a regular file", false},
        SpecialRow{"LinkToDevNull", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
                   "not a regular file", false},
        SpecialRow{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                   "not a regular file", false},
        SpecialRow{"OneByteOverTheLimit",
                   [](const fs::path& f) { SparseFile(f, profile::kMaxFileSize + 1); },
                   "larger than 4 MiB", true},
        SpecialRow{"SparseGigabyte", [](const fs::path& f) { SparseFile(f, off_t{1} << 30); },
                   "larger than 4 MiB", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of exactly kMaxFileSize bytes is still read, by both Get and Document::Read: only sizes
// above the limit are refused.
TEST(ProfileSizeLimit, AFileOfExactlyTheLimitIsRead) {
  TempDir dir;
  const fs::path file = dir / "VELKOR.INI";
  SparseFile(file, profile::kMaxFileSize);
  EXPECT_EQ(profile::Get(file, "S", "k", "dflt"), "v");
  EXPECT_TRUE(profile::Document::Read(file).found());
}

// WhyNotWritable reports the reason a write would give without writing anything: the size or type
// reason, the system's error text when the folder is missing, and an empty string for a file not
// yet present in an existing folder.
TEST(ProfileSizeLimit, WhyNotWritableTellsBeforeAnySave) {
  TempDir dir;
  SparseFile(dir / "big.ini", profile::kMaxFileSize + 1);
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  EXPECT_EQ(profile::WhyNotWritable(dir / "big.ini"), "larger than 4 MiB");
  EXPECT_EQ(profile::WhyNotWritable(dir / "fifo.ini"), "not a regular file");
  EXPECT_EQ(profile::WhyNotWritable(dir / "absent" / "x.ini"), "No such file or directory");
  EXPECT_EQ(profile::WhyNotWritable(dir / "new.ini"), "");
}

}  // namespace
