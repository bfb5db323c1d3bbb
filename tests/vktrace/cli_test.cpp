// vktrace as a user runs it: the report of a checked-in jog, its picture,
// and what it says of traces and command lines it cannot use.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "input32/trace.h"
#include "vk_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vk_test::TempDir;

const fs::path kData = VKTRACE_DATA;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs vktrace in `folder` with the arguments (already quoted as needed).
Outcome Vktrace(const fs::path& folder, const std::string& arguments) {
  const fs::path out = folder / "stdout.txt";
  const fs::path err = folder / "stderr.txt";
  const std::string command = "cd '" + folder.string() +
                              "' && LC_ALL=C QT_QPA_PLATFORM=offscreen '" + VKTRACE + "' " +
                              arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = vk_test::ReadBytes(out);
  run.err = vk_test::ReadBytes(err);
  return run;
}

// A folder holding the checked-in jog and its configuration.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(kData / "jog.trace", dir / "jog.trace");
    fs::copy_file(kData / "jog.ini", dir / "jog.ini");
  }
  TempDir dir;
};

TEST_F(Cli, PrintsTheJogAsExpected) {
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini jog.trace");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, vk_test::ReadBytes(kData / "jog.txt"));
  EXPECT_EQ(run.err, "");
}

TEST_F(Cli, DrawsTheJog) {
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini jog.trace --png jog.png");
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image(QString::fromStdString((dir / "jog.png").string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1200);
  EXPECT_GT(image.height(), 400);
}

struct BadRow {
  const char* name;
  // Makes "trace" in the folder from the jog's bytes.
  std::function<void(const fs::path& folder, const std::string& jog)> make;
  int status;
  const char* says;  // on stderr for a failure, on stdout for a result
};

void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class BadTrace : public Cli, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadTrace, GivesAMessageOrAResult) {
  GetParam().make(dir.path(), vk_test::ReadBytes(dir / "jog.trace"));
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini trace");
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  const std::string& said = GetParam().status == 0 ? run.out : run.err;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << run.out << run.err;
}

constexpr std::size_t kHeader = sizeof(input32::trace_format::Header);
constexpr std::size_t kRecord = sizeof(input32::trace_format::Record);

// A 256 MB trace, all of it claimed, with only the jog's records written:
// the rest reads as slots never filled.
void Make256MegabyteTrace(const fs::path& folder, const std::string& jog) {
  const std::size_t size = std::size_t{256} << 20;
  std::string head = jog.substr(0, jog.size() - (jog.size() - kHeader) % kRecord);
  input32::trace_format::Header header;
  std::memcpy(&header, head.data(), sizeof header);
  header.claimed = (size - kHeader) / kRecord;
  std::memcpy(head.data(), &header, sizeof header);
  const int fd = ::open((folder / "trace").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadTrace,
    ::testing::Values(
        BadRow{"empty",
               [](const fs::path& f, const std::string&) { vk_test::WriteBytes(f / "trace", ""); },
               1, "empty"},
        BadRow{"missing", [](const fs::path&, const std::string&) {}, 1, "No such file"},
        BadRow{"folder",
               [](const fs::path& f, const std::string&) { fs::create_directory(f / "trace"); }, 1,
               "folder"},
        BadRow{"foreign",
               [](const fs::path& f, const std::string&) {
                 vk_test::WriteBytes(f / "trace",
                                     std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x'));
               },
               1, "not a trace"},
        BadRow{"header cut short",
               [](const fs::path& f, const std::string& jog) {
                 vk_test::WriteBytes(f / "trace", jog.substr(0, 40));
               },
               1, "too short"},
        BadRow{"cut in the middle of a record",
               [](const fs::path& f, const std::string& jog) {
                 vk_test::WriteBytes(f / "trace", jog.substr(0, kHeader + 100 * kRecord + 7));
               },
               0, "100 accesses"},
        BadRow{"256 MB", Make256MegabyteTrace, 0, "6115 accesses"}));

struct UsageRow {
  const char* arguments;
  int status;
  const char* says;
};

class CommandLine : public Cli, public ::testing::WithParamInterface<UsageRow> {};

TEST_P(CommandLine, TellsWhatIsWrong) {
  const Outcome run = Vktrace(dir.path(), GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(UsageRow{"", 2, "usage"}, UsageRow{"--ini jog.ini", 2, "usage"},
                      UsageRow{"jog.trace other.trace", 2, "usage"},
                      UsageRow{"--frobnicate jog.trace", 2, "usage"},
                      UsageRow{"--ini jog.ini jog.trace --png", 2, "usage"},
                      UsageRow{"--ini missing.ini jog.trace", 1, "missing.ini: cannot be read"}));

TEST_F(Cli, PictureThatCannotBeWrittenIsSaid) {
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini jog.trace --png no/such/folder/jog.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write no/such/folder/jog.png"), std::string::npos) << run.err;
}

}  // namespace
