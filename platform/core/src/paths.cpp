/*
 * Finds files and folders for the program. ResolveCaseInsensitive walks a path one part at a time
 * and lists a folder only when a part is not there exactly as written. Other functions give the
 * folder of the running executable, the file and folder of the shared library holding a given
 * address, and the folder for simulated devices chosen from environment variables. Failures come
 * back as an empty path, or as the input path unchanged.
 */
#include "platform/paths.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // Only ASCII a to z are folded, so "Data.INI" matches "data.ini", but bytes of multibyte UTF-8
  // characters must match exactly.
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

// The entry of folder named like name without regard to case; the smallest
// such name when several match, so the answer does not depend on the order
// of the listing.
std::optional<fs::path> MatchInFolder(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  // An empty folder stands for the current directory; it arises for relative paths, whose
  // root_path is empty.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  const std::string wanted = name.string();
  for (const fs::directory_entry& entry : it) {
    const std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, wanted) && (!best || candidate < *best)) best = candidate;
  }
  if (!best) return std::nullopt;
  // With an empty folder this yields the bare name, so a relative input stays relative.
  return folder / *best;
}

}  // namespace

fs::path ResolveCaseInsensitive(const fs::path& path) {
  std::error_code ec;
  // symlink_status counts a dangling link as present, so it is returned as given without listing
  // anything.
  if (path.empty() || fs::exists(fs::symlink_status(path, ec))) return path;
  fs::path resolved = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    const fs::path exact = resolved / part;
    // An empty part comes from a trailing slash; such parts are kept as written.
    if (part == "." || part == ".." || part.empty() || fs::exists(fs::symlink_status(exact, ec))) {
      resolved = exact;
      continue;
    }
    const std::optional<fs::path> match = MatchInFolder(resolved, part);
    // One part with no match at all returns the original path, not a partly resolved one. For
    // "/opt/App/x.ini" with only "/opt/app/x.ini" on disk, "App" becomes "app" and "x.ini" is
    // taken exactly.
    if (!match) return path;
    resolved = *match;
  }
  return resolved;
}

fs::path ProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty path when the link cannot be read.
  return ec ? fs::path{} : exe.parent_path();
}

fs::path LibraryPathOf(const void* addressInLibrary) {
  Dl_info info{};
  if (::dladdr(addressInLibrary, &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ec;
  const fs::path library = fs::weakly_canonical(fs::path(info.dli_fname), ec);
  // When canonicalising fails, the name is made absolute against the current directory instead.
  return ec ? fs::absolute(info.dli_fname, ec) : library;
}

fs::path LibraryDirOf(const void* addressInLibrary) {
  return LibraryPathOf(addressInLibrary).parent_path();
}

std::filesystem::path SimulatedDeviceDir(const char* variable) {
  // The caller's variable wins over VK_SIMPORT_DIR. A variable set to an empty value is skipped
  // like an unset one.
  for (const char* name : {variable, "VK_SIMPORT_DIR"}) {
    const char* own = std::getenv(name);
    if (own != nullptr && *own != '\0') return own;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return fs::path(runtime) / "vksetup";
  // The uid in the name gives each user a folder of their own.
  return "/tmp/vksetup-" + std::to_string(getuid());
}

}  // namespace platform
