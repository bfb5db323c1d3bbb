/*
 * Checks where VELKOR.INI is placed and how a first start fills it. VelkorIniPath puts the file
 * beside a writable program folder and keeps the letter case of a file already there. Otherwise it
 * picks an absolute XDG config home, then home/.config, each with a vksetup subfolder that it
 * creates, and falls back to the program folder when neither is set. A folder it cannot create is
 * reported through the optional problem string. InstallDefaultIni copies the shipped defaults into
 * a missing file, makes the copy writable and returns whether it copied; outside the program
 * folder it also brings writable copies of the example tables.
 */
#include "config/ini_path.h"

#include <optional>

#include "config_fixture.h"

namespace config::testing {
namespace {

namespace fs = std::filesystem;

class IniPath : public ::testing::Test {
 protected:
  fs::path program() const { return folder.path() / "vksetup"; }
  // Each test gets its own program folder inside a fresh temporary folder, and SetUp creates it so
  // that it starts out existing and writable.
  void SetUp() override { fs::create_directories(program()); }
  vk_test::TempDir folder;
};

TEST_F(IniPath, BesideAWritableProgram) {
  EXPECT_TRUE(IsWritableFolder(program()));
  const UserFolders user{folder.path() / "xdg", folder.path() / "home"};
  // This two-argument form judges writability itself, and a writable program folder leaves the
  // user folders alone, so xdg is never created.
  EXPECT_EQ(VelkorIniPath(program(), user), program() / "VELKOR.INI");
  EXPECT_FALSE(fs::exists(folder.path() / "xdg"));
}

TEST_F(IniPath, ExistingFileKeepsItsLetterCase) {
  WriteBytes(program() / "velkor.ini", "");
  // true says the program folder is writable; an existing lowercase velkor.ini is returned as
  // found instead of a new VELKOR.INI.
  EXPECT_EQ(VelkorIniPath(program(), true, {}), program() / "velkor.ini");
}

TEST_F(IniPath, MissingFolderIsNotWritable) {
  EXPECT_FALSE(IsWritableFolder(folder.path() / "absent"));
}

struct UserRow {
  std::string name;
  // "!" stands for a relative XDG value, which the path choice passes over in favour of
  // home/.config, as the HomeWhenXdgRelative row shows.
  std::string xdg;   // relative to the temporary folder; "" for unset, "!" for a relative value
  std::string home;  // relative to the temporary folder; "" for unset
  std::string expectedFolder;  // relative to the temporary folder; "" for beside the program
};

void PrintTo(const UserRow& row, std::ostream* os) { *os << row.name; }

class ReadOnlyProgram : public IniPath, public ::testing::WithParamInterface<UserRow> {};

TEST_P(ReadOnlyProgram, UsesTheUserConfigurationFolder) {
  const UserRow& row = GetParam();
  UserFolders user;
  if (row.xdg == "!") {
    user.xdgConfigHome = "relative/config";
  } else if (!row.xdg.empty()) {
    user.xdgConfigHome = folder.path() / row.xdg;
  }
  if (!row.home.empty()) user.home = folder.path() / row.home;

  // false forces the read-only case, whatever the folder's real permissions are.
  const fs::path ini = VelkorIniPath(program(), false, user);
  if (row.expectedFolder.empty()) {
    EXPECT_EQ(ini, program() / "VELKOR.INI");
  } else {
    EXPECT_EQ(ini, folder.path() / row.expectedFolder / "VELKOR.INI");
    // The chosen user folder is created, so a later save can write into it.
    EXPECT_TRUE(fs::is_directory(ini.parent_path()));
  }
}

const UserRow kUserRows[] = {
    {"Xdg", "xdg", "home", "xdg/vksetup"},
    {"HomeWhenXdgUnset", "", "home", "home/.config/vksetup"},
    {"HomeWhenXdgRelative", "!", "home", "home/.config/vksetup"},
    {"NowhereElse", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, ReadOnlyProgram, ::testing::ValuesIn(kUserRows),
                         [](const auto& info) { return info.param.name; });

TEST_F(IniPath, AFolderThatCannotBeCreatedIsToldWithItsCause) {
  // A plain file named home makes home/.config impossible to create, so the error text carries the
  // system's "Not a directory" cause.
  WriteBytes(folder.path() / "home", "a file where a folder should be");
  const UserFolders user{{}, folder.path() / "home"};
  std::string problem;
  const fs::path ini = VelkorIniPath(program(), false, user, &problem);
  // The path is still returned; only problem tells the caller that its folder could not be made.
  EXPECT_EQ(ini, folder.path() / "home" / ".config" / "vksetup" / "VELKOR.INI");
  EXPECT_EQ(problem,
            "cannot create the folder " + ini.parent_path().string() + ": Not a directory");

  std::string none;
  // An absent but creatable xdg folder reports no problem and leaves the string empty.
  VelkorIniPath(program(), false, {folder.path() / "xdg", {}}, &none);
  EXPECT_EQ(none, "");
}

TEST_F(IniPath, ShippedFileSeedsTheUserCopyOnce) {
  WriteBytes(program() / "VELKOR.INI", "[Langue]\r\nLangue=1\r\n");
  const UserFolders user{folder.path() / "xdg", {}};
  // A VELKOR.INI beside the read-only program is copied to the user folder as its starting
  // content.
  const fs::path own = VelkorIniPath(program(), false, user);
  EXPECT_EQ(ReadBytes(own), "[Langue]\r\nLangue=1\r\n");

  WriteBytes(own, "[Langue]\r\nLangue=2\r\n");
  // The second call finds the user copy and leaves it as it is, so the user's edit survives.
  EXPECT_EQ(VelkorIniPath(program(), false, user), own);
  EXPECT_EQ(ReadBytes(own), "[Langue]\r\nLangue=2\r\n");
}

struct DefaultRow {
  std::string name;
  std::optional<std::string> existing;  // a VELKOR.INI already there
  bool shipped = true;                  // defaults/VELKOR.INI in the program folder
  bool copied = false;
  std::string expected;  // VELKOR.INI afterwards; "" for none
};

void PrintTo(const DefaultRow& row, std::ostream* os) { *os << row.name; }

class DefaultIni : public IniPath, public ::testing::WithParamInterface<DefaultRow> {};

TEST_P(DefaultIni, FirstStartGetsTheShippedMachine) {
  const DefaultRow& row = GetParam();
  const std::string shipped = "[Avance]\r\nX1_Avance=2\r\n";
  if (row.shipped) {
    fs::create_directories(program() / kDefaultsFolder);
    WriteBytes(program() / kDefaultsFolder / "VELKOR.INI", shipped);
    // Installed defaults belong to root and are read-only.
    fs::permissions(program() / kDefaultsFolder / "VELKOR.INI", fs::perms::owner_read);
  }
  const fs::path ini = folder.path() / "user" / "VELKOR.INI";
  fs::create_directories(ini.parent_path());
  if (row.existing) WriteBytes(ini, *row.existing);

  // Returns true only when it copied; a file already present, even an empty one, is not replaced.
  EXPECT_EQ(InstallDefaultIni(ini, program()), row.copied);
  // A file exists afterwards when one was copied or when one was there before.
  EXPECT_EQ(fs::exists(ini), !row.expected.empty() || row.existing.has_value());
  if (fs::exists(ini)) {
    EXPECT_EQ(ReadBytes(ini), row.expected);
  }
  if (row.copied) {
    const fs::perms perms = fs::status(ini).permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << "the copy must take saves";
  }
}

// Without shipped defaults a first start has nothing to copy, so no file appears.
const DefaultRow kDefaultRows[] = {
    {"NoFileTakesTheShippedOne", std::nullopt, true, true, "[Avance]\r\nX1_Avance=2\r\n"},
    {"UsersFileIsKept", "[Langue]\r\nLangue=1\r\n", true, false, "[Langue]\r\nLangue=1\r\n"},
    {"EmptyUsersFileIsKept", "", true, false, ""},
    {"NothingShippedNothingCopied", std::nullopt, false, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, DefaultIni, ::testing::ValuesIn(kDefaultRows),
                         [](const auto& info) { return info.param.name; });

TEST_F(IniPath, ReadOnlyProgramFirstStartsInTheUserFolder) {
  fs::create_directories(program() / kDefaultsFolder);
  WriteBytes(program() / kDefaultsFolder / "VELKOR.INI", "[Projet]\r\nMachine=Default\r\n");
  const UserFolders user{folder.path() / "xdg", {}};
  const fs::path ini = VelkorIniPath(program(), false, user);
  EXPECT_TRUE(InstallDefaultIni(ini, program()));
  EXPECT_EQ(ini, folder.path() / "xdg" / "vksetup" / "VELKOR.INI");
  EXPECT_EQ(ReadBytes(ini), "[Projet]\r\nMachine=Default\r\n");
  // The read-only program folder gets no file of its own.
  EXPECT_FALSE(fs::exists(program() / "VELKOR.INI"));
}

TEST_F(IniPath, OutsideTheProgramFolderTheExampleTablesComeAlongWritable) {
  fs::create_directories(program() / kDefaultsFolder);
  WriteBytes(program() / kDefaultsFolder / "VELKOR.INI", "[Projet]\r\nMachine=Default\r\n");
  fs::create_directories(program() / kTablesFolder);
  WriteBytes(program() / kTablesFolder / "Exemple.TAB", "[Machine]\r\nLargeur=600\r\n");
  // The example table is read-only where it is installed, so the copy checked below must gain
  // owner write.
  fs::permissions(program() / kTablesFolder / "Exemple.TAB", fs::perms::owner_read);
  const fs::path user = folder.path() / "xdg" / "vksetup";
  fs::create_directories(user);

  EXPECT_TRUE(InstallDefaultIni(user / "VELKOR.INI", program()));
  const fs::path copy = user / kTablesFolder / "Exemple.TAB";
  EXPECT_EQ(ReadBytes(copy), "[Machine]\r\nLargeur=600\r\n");
  EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);

  // Beside a writable program the examples are already where the user is.
  const fs::path portable = program() / "VELKOR.INI";
  EXPECT_TRUE(InstallDefaultIni(portable, program()));
  // No tables folder is nested inside itself: beside the program, the examples are not copied onto
  // themselves, and the ini is still installed.
  EXPECT_FALSE(fs::exists(program() / kTablesFolder / kTablesFolder));
}

}  // namespace
}  // namespace config::testing
