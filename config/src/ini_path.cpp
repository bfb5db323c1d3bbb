/*
 * Chooses the VELKOR.INI path: beside the program when its folder accepts new files, otherwise in
 * a vksetup folder under the user's XDG or home configuration folder, seeded from the copy beside
 * the program. InstallDefaultIni works on a path VelkorIniPath returned: it copies the shipped
 * default from defaults/ only when no file exists there, makes it owner-writable, and brings the
 * example tables along when that path is outside the program folder.
 */
#include "config/ini_path.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/paths.h"

namespace config {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIniName = "VELKOR.INI";

fs::path FromEnv(const char* name) {
  // An unset variable gives an empty path, which UserConfigFolder treats as absent.
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

// XDG asks to ignore a relative $XDG_CONFIG_HOME.
fs::path UserConfigFolder(const UserFolders& user) {
  // A relative value such as "cfg" fails this test and falls through to $HOME.
  if (user.xdgConfigHome.is_absolute()) return user.xdgConfigHome / "vksetup";
  if (!user.home.empty()) return user.home / ".config" / "vksetup";
  return {};
}

}  // namespace

UserFolders UserFolders::FromEnvironment() {
  return UserFolders{FromEnv("XDG_CONFIG_HOME"), FromEnv("HOME")};
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  // Needs both write and search permission, the two that creating a file in a folder needs.
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path VelkorIniPath(const std::filesystem::path& programDir,
                                    const UserFolders& user, std::string* problem) {
  return VelkorIniPath(programDir, IsWritableFolder(programDir), user, problem);
}

std::filesystem::path VelkorIniPath(const std::filesystem::path& programDir,
                                    bool programDirWritable, const UserFolders& user,
                                    std::string* problem) {
  const fs::path beside = platform::ResolveCaseInsensitive(programDir / kIniName);
  if (programDirWritable) return beside;

  const fs::path folder = UserConfigFolder(user);
  // Nowhere else to go: the first save says that it cannot write.
  if (folder.empty()) return beside;

  std::error_code ec;
  fs::create_directories(folder, ec);
  // A folder that cannot be created is only reported; the path inside it is still returned.
  if (ec && problem) *problem = "cannot create the folder " + folder.string() + ": " + ec.message();
  const fs::path own = platform::ResolveCaseInsensitive(folder / kIniName);
  // exists resets ec first, so a create error above does not block the seed; a failed copy is left
  // unreported here.
  if (!fs::exists(own, ec) && fs::is_regular_file(beside, ec)) {
    fs::copy_file(beside, own, ec);
  }
  return own;
}

namespace {

void MakeWritable(const fs::path& file) {
  std::error_code ec;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

// Outside the program folder the user's tables must be writable too (a
// selected table takes the saves): the examples come along, as copies.
void CopyExampleTables(const fs::path& programDir, const fs::path& userFolder) {
  std::error_code ec;
  // A user folder that is the program folder already holds the examples.
  if (fs::equivalent(programDir, userFolder, ec)) return;
  const fs::path examples = programDir / kTablesFolder;
  const fs::path copies = userFolder / kTablesFolder;
  // An existing tables/ copy, even an empty one, is left as the user's.
  if (!fs::is_directory(examples, ec) || fs::exists(copies, ec)) return;
  if (!fs::create_directory(copies, ec)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(examples, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path copy = copies / entry.path().filename();
    if (fs::copy_file(entry.path(), copy, ec)) MakeWritable(copy);
  }
}

}  // namespace

bool InstallDefaultIni(const std::filesystem::path& velkorIni,
                       const std::filesystem::path& programDir) {
  std::error_code ec;
  // An error while checking counts as not knowing, so nothing is copied over what may be a real
  // file.
  if (fs::exists(velkorIni, ec) || ec) return false;
  const fs::path shipped =
      platform::ResolveCaseInsensitive(programDir / kDefaultsFolder / kIniName);
  if (!fs::is_regular_file(shipped, ec)) return false;
  if (!fs::copy_file(shipped, velkorIni, ec)) return false;
  // An installed default may be read-only; the user's copy must take saves.
  MakeWritable(velkorIni);
  CopyExampleTables(programDir, velkorIni.parent_path());
  return true;
}

}  // namespace config
