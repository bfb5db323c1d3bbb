#pragma once
// Where VELKOR.INI lives: beside the program when its folder is writable (a
// portable install, as it always was), otherwise in the user's configuration
// folder, so that a save is never lost to a read-only install.
#include <filesystem>
#include <string>

namespace config {

// The user's folders as the environment gives them; injectable for tests.
struct UserFolders {
  std::filesystem::path xdgConfigHome;  // $XDG_CONFIG_HOME, may be empty
  std::filesystem::path home;           // $HOME, may be empty

  static UserFolders FromEnvironment();
};

// The VELKOR.INI to read and write. When the program folder is not writable,
// $XDG_CONFIG_HOME/vksetup (or ~/.config/vksetup) is created and used; a
// VELKOR.INI shipped beside the program seeds it the first time. A folder
// that cannot be created is told in problem (with the system's cause), the
// path being returned all the same.
std::filesystem::path VelkorIniPath(const std::filesystem::path& programDir,
                                    const UserFolders& user = UserFolders::FromEnvironment(),
                                    std::string* problem = nullptr);
// The same choice with the program folder's writability given.
std::filesystem::path VelkorIniPath(const std::filesystem::path& programDir,
                                    bool programDirWritable, const UserFolders& user,
                                    std::string* problem = nullptr);

// The folder of the program folder that holds what a first start needs: the
// default VELKOR.INI, a common small machine.
inline constexpr const char* kDefaultsFolder = "defaults";

// The folder of the program folder that holds the example tables.
inline constexpr const char* kTablesFolder = "tables";

// A first start: when no VELKOR.INI exists at velkorIni yet, the default one
// of the program folder is copied there (writable by the user); when that is
// the user's configuration folder, the example tables are copied into its
// tables/ too (unless it exists), so that a chosen example takes saves. A
// VELKOR.INI that exists, even an empty one, is the user's own and is left
// alone. Returns whether a copy was made.
bool InstallDefaultIni(const std::filesystem::path& velkorIni,
                       const std::filesystem::path& programDir);

// Whether this process may create files in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace config
