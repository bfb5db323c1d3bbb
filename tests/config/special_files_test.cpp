// VELKOR.INI or a table that is not a plain file of sane size: start-up
// neither hangs nor fills the memory, the user is told, and no save ever
// replaces what stands there.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "config_fixture.h"
#include "platform/profile.h"
#include "vk_test/within.h"

namespace config::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SpecialFiles = ConfigTest;

// A complete VELKOR.INI grown to the given size without using the disk.
void Oversized(const fs::path& file, off_t size) {
  // truncate extends the rendered INI to the requested size, so the bytes beyond the real entries
  // read as zeros.
  WriteBytes(file, Render(CompleteIni()));
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

// name labels the test instance, make builds the special object at the path, and why is the reason
// expected after "Impossible d'écrire <path> : ".
struct PlaceRow {
  std::string name;
  std::function<void(const fs::path&)> make;
  std::string why;
};

// Lets gtest print a row by its name, since the std::function member cannot be shown.
void PrintTo(const PlaceRow& row, std::ostream* os) { *os << row.name; }

// The start-up load, on a thread of its own so that a hang fails the test.
std::optional<Configuration> LoadWithin(const fs::path& file) {
  // The store and window are local to the lambda, so everything the load touches lives on its
  // thread. An empty optional means the load did not finish within 10 seconds.
  return vk_test::ResultWithin(10s, [file] {
    Configuration fresh;
    ConfigStore store(fresh, file);
    FakeWindow quiet;
    store.Lire_Configuration(quiet);
    return fresh;
  });
}

class SpecialVelkorIni : public ConfigTest, public ::testing::WithParamInterface<PlaceRow> {};

// The load must return with a missing file's values, TellUnwritablePlace must add one box with the
// row's reason, and a batched save must add exactly one identical box while leaving the object's
// type, and a regular file's size, unchanged.
TEST_P(SpecialVelkorIni, StartsWithDefaultsAndTellsThatItCannotSave) {
  const PlaceRow& row = GetParam();
  row.make(ini());
  const auto typeBefore = fs::symlink_status(ini()).type();
  // Only a regular file has a meaningful size; the size check below is skipped for the other rows.
  const auto sizeBefore = fs::is_regular_file(ini()) ? fs::file_size(ini()) : 0;

  const auto loaded = LoadWithin(ini());
  ASSERT_TRUE(loaded.has_value()) << "the load did not return";
  EXPECT_EQ(loaded->Langue, "0");  // read as a missing file
  EXPECT_EQ(FileText(loaded->X1_Avance), "0");

  const std::size_t before = boxes->shown().size();
  store.TellUnwritablePlace();
  ASSERT_EQ(boxes->shown().size(), before + 1);
  EXPECT_EQ(boxes->shown()[before].text,
            "Impossible d'écrire " + ini().string() + " : " + row.why);

  record.Machine = "Default";
  window.values.mm = {"1", "1", "1", "1"};
  {
    const auto batch = store.BeginWrites();
    store.Sauver_Configuration(window);
    store.Ecrire_Projet();
  }
  ASSERT_EQ(boxes->shown().size(), before + 2);
  EXPECT_EQ(boxes->shown()[before + 1].text, boxes->shown()[before].text);
  EXPECT_EQ(fs::symlink_status(ini()).type(), typeBefore);
  if (fs::is_regular_file(ini())) {
    EXPECT_EQ(fs::file_size(ini()), sizeBefore);
  }
}

// A fifo, which blocks a reader with no writer, a link to the endless /dev/zero, and a folder give
// "not a regular file". One byte past kMaxFileSize, and 1 GiB, give "larger than 4 MiB".
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialVelkorIni,
    ::testing::Values(
        PlaceRow{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                 "not a regular file"},
        PlaceRow{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                 "not a regular file"},
        PlaceRow{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                 "not a regular file"},
        PlaceRow{"OverTheLimit",
                 [](const fs::path& f) { Oversized(f, platform::profile::kMaxFileSize + 1); },
                 "larger than 4 MiB"},
        PlaceRow{"Gigabyte", [](const fs::path& f) { Oversized(f, off_t{1} << 30); },
                 "larger than 4 MiB"}),
    [](const auto& info) { return info.param.name; });

// Two loads of an oversized file still show a single box, and it names both the file and the
// limit.
TEST_F(SpecialFiles, OversizedFileIsToldOnceWithItsNameAndTheLimit) {
  Oversized(ini(), platform::profile::kMaxFileSize + 1);
  RunLoad();
  RunLoad();
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown()[0].text.find(ini().string()), std::string::npos);
  EXPECT_NE(boxes->shown()[0].text.find("4 MiB"), std::string::npos);
}

class SpecialTable : public ConfigTest, public ::testing::WithParamInterface<PlaceRow> {};

// A special table must not stall the load: Machine falls back to "Default" and VELKOR.INI's values
// (X1_Avance 3, Marge_inferieure 6) remain.
TEST_P(SpecialTable, IsNoTableAndTheLoadGoesOn) {
  const fs::path table = folder.path() / "atelier.TAB";
  GetParam().make(table);
  IniEntries entries = CompleteIni();
  SetEntry(entries, "Projet", "Machine", table.string());
  WriteIni(entries);
  const auto loaded = LoadWithin(ini());
  ASSERT_TRUE(loaded.has_value()) << "the load did not return";
  EXPECT_EQ(loaded->Machine, "Default");
  EXPECT_EQ(FileText(loaded->X1_Avance), "3");  // VELKOR.INI's
  EXPECT_EQ(loaded->Marge_inferieure, 6);
}

// why is empty here because these tests compare no message text.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialTable,
    ::testing::Values(
        PlaceRow{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, ""},
        PlaceRow{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                 ""},
        PlaceRow{"Gigabyte",
                 [](const fs::path& f) {
                   // A complete table grown to 1 GiB, so its start still reads as a valid table.
                   WriteBytes(f, Render(CompleteTable()));
                   ASSERT_EQ(::truncate(f.c_str(), off_t{1} << 30), 0);
                 },
                 ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SpecialFiles, StartUpTellsAKnownProblemOfThePlace) {
  // A reason known to the caller is appended after the INI's path in place of one found by
  // checking the file.
  store.TellUnwritablePlace("cannot create the folder /x/.config/vksetup: Not a directory");
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_EQ(boxes->shown()[0].text,
            "Impossible d'écrire " + ini().string() +
                " : cannot create the folder /x/.config/vksetup: Not a directory");
}

// Neither a missing VELKOR.INI nor a complete regular one produces a box.
TEST_F(SpecialFiles, StartUpSaysNothingWhenASaveCanGoAhead) {
  store.TellUnwritablePlace();
  WriteIni(CompleteIni());
  store.TellUnwritablePlace();
  EXPECT_TRUE(boxes->shown().empty());
}

// The load answers every key from the one copy it read: a file changed
// under it half-way does not mix into the values.
class ChangingWindow : public FakeWindow {
 public:
  // Once the load reaches CheckLanguageEntry, the file on disk is rewritten with a different
  // X1_Avance.
  explicit ChangingWindow(fs::path file) : file_(std::move(file)) {}
  void CheckLanguageEntry(int index) override {
    FakeWindow::CheckLanguageEntry(index);
    WriteBytes(file_, "[Avance]\r\nX1_Avance=2\r\n");
  }

 private:
  fs::path file_;
};

// The values read are X1_Avance 3, Marge 6 and built masks, so the rewrite in the middle of the
// load had no effect.
TEST_F(SpecialFiles, TheLoadReadsTheFileOnce) {
  WriteIni(CompleteIni());
  ChangingWindow changing(ini());
  store.Lire_Configuration(changing);
  EXPECT_EQ(FileText(record.X1_Avance), "3");
  EXPECT_EQ(record.Marge_inferieure, 6);
  EXPECT_TRUE(record.Masques.has_value());
}

}  // namespace
}  // namespace config::testing
