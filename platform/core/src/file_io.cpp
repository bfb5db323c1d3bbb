#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

}  // namespace

std::string TooLargeReason(std::uintmax_t limit) {
  return "larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
}

ReadResult ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Refused(kNotRegularFile);

  // O_NONBLOCK: should a FIFO take the file's place in between, the open
  // does not wait for a writer, and fstat tells.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return FromErrno(errno);
  if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Refused(kNotRegularFile);
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return TooLarge(limit);

  // Read straight into the result; one byte of room more than the file
  // had tells a file that grew while it was read.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // A file that grows past the limit while it is read is refused as well.
      if (bytes.size() > limit) return TooLarge(limit);
      bytes.resize(std::min<std::size_t>(2 * bytes.size(), limit + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    filled += static_cast<std::size_t>(n);
  }
  if (filled > limit) return TooLarge(limit);
  bytes.resize(filled);
  return {ReadStatus::Read, std::move(bytes), {}, false};
}

}  // namespace platform::detail
