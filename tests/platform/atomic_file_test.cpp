// Replacing a file in one step, and the temporary files a killed save
// leaves behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "vk_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vk_test::ReadBytes;
using vk_test::TempDir;
using vk_test::WriteBytes;

// Lists only the direct entries of the folder, so tests can compare whole directory contents,
// including leftover temporaries.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A process id that no running process has: a child that has ended.
pid_t DeadPid() {
  // The child exits at once, and waitpid reaps it, so no zombie keeps the id in use.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Only names that are a dot, the file name, ".tmp", a dead pid, a dot and digits are removed. The
// two stale files go whatever they hold, one with content and one empty. The kept set covers live
// pids, another file, a missing or non-digit counter, a non-digit pid and a missing leading dot.
TEST(StaleTemporaries, OnlyThoseOfDeadWritersOfThatFileGo) {
  TempDir dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(::getpid());
  const std::string parent = std::to_string(::getppid());
  const std::set<std::string> kept = {
      "VELKOR.INI",
      ".VELKOR.INI.tmp" + self + ".0",    // this process may be writing it
      ".VELKOR.INI.tmp" + parent + ".1",  // so may another running one
      ".OTHER.INI.tmp" + dead + ".0",     // another file's
      ".VELKOR.INI.tmp" + dead,           // not our naming
      ".VELKOR.INI.tmp" + dead + ".x",
      ".VELKOR.INI.tmpabc.1",
      "VELKOR.INI.tmp" + dead + ".0",
  };
  for (const std::string& name : kept) WriteBytes(dir / name, "x");
  WriteBytes(dir / (".VELKOR.INI.tmp" + dead + ".0"), "half a save");
  WriteBytes(dir / (".VELKOR.INI.tmp" + dead + ".17"), "");

  platform::RemoveStaleTemporaries(dir / "VELKOR.INI");
  // Equality with the kept set shows that both stale files are gone and nothing else was touched.
  EXPECT_EQ(NamesIn(dir.path()), kept);
}

// The leftover sits beside the link's target in "real", not beside the link, so removal there
// shows that the link was resolved.
TEST(StaleTemporaries, FollowTheLinkToWhereTheSavesWent) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real" / "VELKOR.INI", "[S]\r\n");
  fs::create_symlink("real/VELKOR.INI", dir / "VELKOR.INI");
  const std::string leftover = ".VELKOR.INI.tmp" + std::to_string(DeadPid()) + ".0";
  WriteBytes(dir / "real" / leftover, "x");
  platform::RemoveStaleTemporaries(dir / "VELKOR.INI");
  EXPECT_FALSE(fs::exists(dir / "real" / leftover));
}

// While the object is alive, a second entry (its temporary) sits beside the file. Dropping it
// without Commit removes that entry and keeps the old bytes.
TEST(AtomicFile, DroppedWithoutCommitLeavesTheOldFileAlone) {
  TempDir dir;
  const fs::path file = dir / "DECOUPE.DPC";
  WriteBytes(file, "old");
  {
    platform::AtomicFile replacement(file);
    ASSERT_TRUE(replacement.ok());
    ASSERT_TRUE(replacement.Write("new and incomplete"));
    EXPECT_EQ(NamesIn(dir.path()).size(), 2u);
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"DECOUPE.DPC"});
}

// Writes accumulate in order, and the target keeps its old bytes until Commit. error() is streamed
// only when Commit fails.
TEST(AtomicFile, CommitReplacesInOneStep) {
  TempDir dir;
  const fs::path file = dir / "DECOUPE.DPC";
  WriteBytes(file, "old");
  platform::AtomicFile replacement(file);
  ASSERT_TRUE(replacement.Write("first part, "));
  ASSERT_TRUE(replacement.Write("second part"));
  EXPECT_EQ(ReadBytes(file), "old");
  ASSERT_TRUE(replacement.Commit()) << replacement.error();
  EXPECT_EQ(ReadBytes(file), "first part, second part");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"DECOUPE.DPC"});
}

}  // namespace
