#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "unique_fd.h"

namespace platform::detail {

namespace {

ReadResult Refused(std::string why, bool tooLarge = false) {
  return {ReadStatus::Refused, {}, std::move(why), tooLarge};
}

ReadResult FromErrno(int error) {
  if (error == ENOENT) return {ReadStatus::Missing, {}, {}, false};
  return Refused(std::strerror(error));
}

ReadResult TooLarge(std::uintmax_t limit) { return Refused(TooLargeReason(limit), true); }

constexpr const char* kNotRegular = "not a regular file";

}  // namespace

std::string TooLargeReason(std::uintmax_t limit) {
  return "larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
}

ReadResult ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Refused(kNotRegular);

  // O_NONBLOCK: should a FIFO take the file's place in between, the open
  // does not wait for a writer, and fstat tells.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return FromErrno(errno);
  if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Refused(kNotRegular);
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return TooLarge(limit);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    // A file that grows past the limit while it is read is refused as well.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return TooLarge(limit);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return {ReadStatus::Read, std::move(bytes), {}, false};
}

}  // namespace platform::detail
