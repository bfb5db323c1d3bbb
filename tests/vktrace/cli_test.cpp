// vktrace as a user runs it: the reports of checked-in jogs through the port
// and through the card, their pictures, and what it says of traces and
// command lines it cannot use.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "input32/trace.h"
#include "mchid/trace.h"
#include "vk_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vk_test::TempDir;

// Folder of the checked-in traces, configurations and expected reports, given to the build as
// VKTRACE_DATA.
const fs::path kData = VKTRACE_DATA;

// status stays -1 until a run sets it; out and err hold the captured streams.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs vktrace in `folder` with the arguments (already quoted as needed).
Outcome Vktrace(const fs::path& folder, const std::string& arguments) {
  // Both streams go to files in the run's folder, so each can be read back whole after the process
  // ends.
  const fs::path out = folder / "stdout.txt";
  const fs::path err = folder / "stderr.txt";
  // The cd makes relative file arguments resolve in the folder, and LC_ALL=C keeps system messages
  // such as "No such file" untranslated. The offscreen platform lets Qt draw pictures without a
  // display.
  const std::string command = "cd '" + folder.string() +
                              "' && LC_ALL=C QT_QPA_PLATFORM=offscreen '" + VKTRACE + "' " +
                              arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Outcome run;
  // std::system returns a wait status. A normal exit gives its code, and a death by signal gives
  // 128 plus the signal number, as a shell would report it.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = vk_test::ReadBytes(out);
  run.err = vk_test::ReadBytes(err);
  return run;
}

// A folder holding the checked-in jogs, through the port and through the
// card, and their configurations.
class Cli : public ::testing::Test {
 protected:
  // Each test starts from a fresh temporary folder holding copies of the four data files, so a
  // test may overwrite or delete them.
  void SetUp() override {
    for (const char* name : {"jog.trace", "jog.ini", "card.trace", "card.ini"}) {
      fs::copy_file(kData / name, dir / name);
    }
  }
  TempDir dir;
};

class Jogs : public Cli, public ::testing::WithParamInterface<const char*> {};

TEST_P(Jogs, PrintedAsExpected) {
  const std::string name = GetParam();
  // The report on stdout must match the checked-in .txt byte for byte, with nothing on stderr.
  const Outcome run = Vktrace(dir.path(), "--ini " + name + ".ini " + name + ".trace");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, vk_test::ReadBytes(kData / (name + ".txt")));
  EXPECT_EQ(run.err, "");
}

TEST_P(Jogs, Drawn) {
  const std::string name = GetParam();
  // Only the picture's frame is checked: it must load, be 1200 pixels wide and be taller than 400.
  const Outcome run =
      Vktrace(dir.path(), "--ini " + name + ".ini " + name + ".trace --png " + name + ".png");
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image(QString::fromStdString((dir / (name + ".png")).string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1200);
  EXPECT_GT(image.height(), 400);
}

INSTANTIATE_TEST_SUITE_P(PortAndCard, Jogs, ::testing::Values("jog", "card"));

struct BadRow {
  const char* name;
  // Makes "trace" in the folder from the jog's bytes.
  std::function<void(const fs::path& folder, const std::string& jog)> make;
  int status;
  const char* says;  // on stderr for a failure, on stdout for a result
};

// Lets gtest name a failing row by its name instead of printing the std::function's bytes.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class BadTrace : public Cli, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadTrace, GivesAMessageOrAResult) {
  GetParam().make(dir.path(), vk_test::ReadBytes(dir / "jog.trace"));
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini trace");
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  // A successful run reports on stdout and a failing one explains on stderr, so the row's text is
  // looked for in the stream its status implies.
  const std::string& said = GetParam().status == 0 ? run.out : run.err;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << run.out << run.err;
}

constexpr std::size_t kHeader = sizeof(input32::trace_format::Header);
constexpr std::size_t kRecord = sizeof(input32::trace_format::Record);

// A 256 MB trace, all of it claimed, with only the jog's records written:
// the rest reads as slots never filled.
void Make256MegabyteTrace(const fs::path& folder, const std::string& jog) {
  const std::size_t size = std::size_t{256} << 20;
  // Keeps the header and whole records only. For a jog of kHeader + 3 records + 5 bytes, (size −
  // kHeader) % kRecord is 5, and those 5 bytes are dropped.
  std::string head = jog.substr(0, jog.size() - (jog.size() - kHeader) % kRecord);
  input32::trace_format::Header header;
  std::memcpy(&header, head.data(), sizeof header);
  // The header now claims every record slot that the 256 MB file can hold.
  header.claimed = (size - kHeader) / kRecord;
  std::memcpy(head.data(), &header, sizeof header);
  const int fd = ::open((folder / "trace").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  // ftruncate extends the file with zero bytes up to 256 MB without writing them.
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
                 // Leading bytes of no trace kind, followed by 200 filler bytes.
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
                 // The header, 100 whole records and 7 bytes of the next one: the partial record
                 // is left out, and the run still succeeds with 100 accesses.
                 vk_test::WriteBytes(f / "trace", jog.substr(0, kHeader + 100 * kRecord + 7));
               },
               0, "100 accesses"},
        BadRow{"256 MB", Make256MegabyteTrace, 0, "6115 accesses"}));

namespace cf = mchid::report_trace_format;
constexpr std::size_t kReport = sizeof(cf::Record);

// The card's jog with one thing changed in its header or in a report.
std::string CardJogWith(const std::string& jog,
                        const std::function<void(platform::RecordLogHeader&)>& header,
                        std::size_t report = 0,
                        const std::function<void(cf::Record&)>& change = nullptr) {
  // Works on a copy. Header and report go through memcpy into local structs and back, so the patch
  // needs no alignment of the string's bytes.
  std::string bytes = jog;
  platform::RecordLogHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  // A null header function leaves the header as it was read.
  if (header) header(h);
  std::memcpy(bytes.data(), &h, sizeof h);
  if (change) {
    cf::Record r;
    // Report number report starts right after the header, at sizeof h + report * kReport.
    std::memcpy(&r, bytes.data() + sizeof h + report * kReport, sizeof r);
    change(r);
    std::memcpy(bytes.data() + sizeof h + report * kReport, &r, sizeof r);
  }
  return bytes;
}

class BadCardTrace : public Cli, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadCardTrace, GivesAMessageOrAResult) {
  GetParam().make(dir.path(), vk_test::ReadBytes(dir / "card.trace"));
  const Outcome run = Vktrace(dir.path(), "--ini card.ini trace");
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  const std::string& said = GetParam().status == 0 ? run.out : run.err;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << run.out << run.err;
}

void Write(const fs::path& folder, const std::string& bytes) {
  vk_test::WriteBytes(folder / "trace", bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCardTrace,
    ::testing::Values(
        BadRow{"header cut short",
               [](const fs::path& f, const std::string& jog) { Write(f, jog.substr(0, 20)); }, 1,
               "too short"},
        BadRow{"cut in the middle of a report",
               [](const fs::path& f, const std::string& jog) {
                 // Header, 10 whole reports and 50 bytes of the 11th.
                 Write(f, jog.substr(0, sizeof(platform::RecordLogHeader) + 10 * kReport + 50));
               },
               0, "10 reports (10 outputs"},
        BadRow{"another version",
               [](const fs::path& f, const std::string& jog) {
                 Write(f, CardJogWith(jog, [](platform::RecordLogHeader& h) { h.version = 7; }));
               },
               1, "not a trace of this kind and version"},
        BadRow{"no counter frequency",
               [](const fs::path& f, const std::string& jog) {
                 Write(f, CardJogWith(jog, [](platform::RecordLogHeader& h) { h.frequency = 0; }));
               },
               1, "counter frequency"},
        BadRow{"more claimed than written",
               [](const fs::path& f, const std::string& jog) {
                 // Claiming far more than the file holds is not an error: only the 31 reports
                 // actually written are counted.
                 Write(f, CardJogWith(jog,
                                      [](platform::RecordLogHeader& h) { h.claimed = 1'000'000; }));
               },
               0, "31 reports"},
        BadRow{"a report never filled",
               [](const fs::path& f, const std::string& jog) {
                 // Clearing filled in report 3 drops that report, leaving 30 of the 31.
                 Write(f, CardJogWith(jog, nullptr, 3, [](cf::Record& r) { r.filled = 0; }));
               },
               0, "30 reports"},
        BadRow{"a report to another device",
               [](const fs::path& f, const std::string& jog) {
                 // A foreign vendor id moves report 0 out of the count and into the other-devices
                 // tally.
                 Write(f, CardJogWith(jog, nullptr, 0, [](cf::Record& r) { r.vendorId = 0x046D; }));
               },
               0, "30 reports (30 outputs, 0 timer requests) and 1 to other devices, left out"}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and underscores, so spaces become
      // underscores.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

struct UsageRow {
  const char* arguments;
  int status;
  const char* says;
};

class CommandLine : public Cli, public ::testing::WithParamInterface<UsageRow> {};

// A command-line error must print nothing to stdout.
TEST_P(CommandLine, TellsWhatIsWrong) {
  const Outcome run = Vktrace(dir.path(), GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Bad usage exits with 2, and an unreadable configuration exits with 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(UsageRow{"", 2, "usage"}, UsageRow{"--ini jog.ini", 2, "usage"},
                      UsageRow{"jog.trace other.trace", 2, "usage"},
                      UsageRow{"--frobnicate jog.trace", 2, "usage"},
                      UsageRow{"--ini jog.ini jog.trace --png", 2, "usage"},
                      UsageRow{"--ini missing.ini jog.trace", 1, "missing.ini: cannot be read"}));

TEST_F(Cli, FifosInPlaceOfTheFilesAreRefusedWithoutWaiting) {
  // A plain open of a FIFO for reading blocks until a writer appears, so each run must end with a
  // refusal instead. As the configuration, the FIFO cannot be read; as the trace, it is not a
  // regular file.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  const Outcome ini = Vktrace(dir.path(), "--ini fifo jog.trace");
  EXPECT_EQ(ini.status, 1);
  EXPECT_NE(ini.err.find("fifo: cannot be read"), std::string::npos) << ini.err;
  const Outcome trace = Vktrace(dir.path(), "--ini jog.ini fifo");
  EXPECT_EQ(trace.status, 1);
  EXPECT_NE(trace.err.find("fifo: is not a regular file"), std::string::npos) << trace.err;
}

TEST_F(Cli, PictureThatCannotBeWrittenIsSaid) {
  // The picture's folder does not exist, so writing fails and the run exits with 1, naming the
  // path.
  const Outcome run = Vktrace(dir.path(), "--ini jog.ini jog.trace --png no/such/folder/jog.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write no/such/folder/jog.png"), std::string::npos) << run.err;
}

}  // namespace
