/*
 * Replaces a file's whole content by writing a fresh temporary beside it and renaming it over the
 * file, so a reader opens either the old bytes or the new ones. AtomicFile creates the temporary
 * in its constructor, Write appends to it and Commit syncs, closes and renames it; the destructor
 * deletes a temporary that was never committed. The first failure's text is kept, and once the
 * descriptor is closed every later call returns false. ReplaceFile runs that sequence once,
 * WhyNotReplaceable checks the same conditions in advance, and RemoveStaleTemporaries deletes
 * temporaries whose writing process has ended.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "file_io.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A link is replaced through its target, not turned into a plain file.
fs::path FinalTarget(const fs::path& file) {
  std::error_code ec;
  // A failed check leaves ec set and returns false, so the path is used as given; the same
  // fallback applies when the link cannot be resolved.
  if (!fs::is_symlink(file, ec)) return file;
  const fs::path resolved = fs::weakly_canonical(file, ec);
  return ec ? file : resolved;
}

fs::path FolderOf(const fs::path& target) {
  // A bare name such as "a.ini" has no parent, so its temporary and the folder sync both use the
  // current directory.
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// Temporary files are named ".<name>.tmp<pid>.<n>": hidden, beside their
// file, and traceable to the process that wrote them.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".tmp";
}

// O_EXCL makes the open fail with EEXIST when the name is taken, and the next counter value is
// then tried, up to 100 times. The counter is atomic, so two threads get different names. Any
// other error returns -1 at once with errno set. For example, target "/d/a.ini" in process 42 with
// the counter at 0 gives "/d/.a.ini.tmp42.0".
int CreateTemporary(const fs::path& target, fs::path& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderOf(target) /
           (TemporaryPrefix(target) + std::to_string(::getpid()) + "." + std::to_string(counter++));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const fs::path& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder makes the rename itself durable; a folder that cannot be opened is skipped
  // without error.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The pid in "<pid>.<n>", or 0 when the rest of the name is not ours.
pid_t WriterOf(std::string_view rest) {
  const std::size_t dot = rest.find('.');
  // Rejects an empty pid or count: ".0", "42" and "42." all give 0.
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
  // end must reach the dot, so "4x.0" gives 0; "42.0" gives 42.
  if (ec != std::errc() || end != rest.data() + dot || pid <= 0) return 0;
  for (const char c : rest.substr(dot + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return static_cast<pid_t>(pid);
}

// Signal 0 only tests whether the process exists. Any error other than ESRCH (EPERM for another
// user's process, for instance) counts as running, so that process's temporary is kept.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

AtomicFile::AtomicFile(const fs::path& file) : target_(FinalTarget(file)) {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  // A folder or device at the target is refused before any temporary exists, so fd_ stays -1 and
  // Write and Commit return false.
  if (exists && !S_ISREG(old.st_mode)) {
    error_ = detail::kNotRegularFile;
    return;
  }
  fd_ = CreateTemporary(target_, temporary_);
  if (fd_ < 0) {
    Fail(errno);
    return;
  }
  // The replacement keeps the old file's permission bits, including the setuid, setgid and sticky
  // bits.
  if (exists) ::fchmod(fd_, old.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  // Commit clears temporary_ after a successful rename, so only an uncommitted temporary is
  // deleted.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::Fail(int error) {
  // Only the first failure's text is kept, and false is returned so callers can write "return
  // Fail(e)".
  if (error_.empty()) error_ = std::strerror(error);
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      return Fail(error);
    }
    // write may take only part of the bytes; the loop continues with the rest and retries after
    // EINTR.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // The data is synced before the rename, so the name never points at content that is not yet on
  // disk.
  int error = ::fsync(fd_) == 0 ? 0 : errno;
  // close reports delayed write errors (network file systems).
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  // The rename runs only when both the sync and the close succeeded; otherwise the temporary is
  // left for the destructor to delete.
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) return Fail(error);
  temporary_.clear();
  SyncFolder(target_);
  return true;
}

bool ReplaceFile(const fs::path& file, std::string_view bytes, std::string* why) {
  AtomicFile replacement(file);
  // Write stops the chain on failure. Empty bytes still commit, which leaves an empty file.
  if (replacement.Write(bytes) && replacement.Commit()) return true;
  if (why) *why = replacement.error();
  return false;
}

// An empty result means no obstacle was found. A missing target is not an obstacle; the folder
// needs write and search permission for creating and renaming entries.
std::string WhyNotReplaceable(const fs::path& file) {
  const fs::path target = FinalTarget(file);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return detail::kNotRegularFile;
  if (::access(FolderOf(target).c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path target = FinalTarget(file);
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
    // This process's own temporaries are skipped, since an AtomicFile may still be writing one.
    // Names that do not parse are skipped too, and so are temporaries of running processes; errors
    // from iteration or removal end or skip quietly.
    if (writer == 0 || writer == ::getpid() || IsRunning(writer)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace platform
