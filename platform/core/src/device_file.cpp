/*
 * Creates or opens a named file in a private folder, grows it to at least the requested size and
 * maps it shared and read-write, so processes that map the same file see the same bytes.
 */
#include "platform/device_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

std::optional<MappedDeviceFile> MapDeviceFile(const std::filesystem::path& folder, const char* name,
                                              std::size_t size, std::string* error) {
  // Each failure writes "path: message" into error when one is given and returns nullopt.
  auto fail = [error](const std::filesystem::path& what, int errorNumber) {
    if (error != nullptr) *error = what.string() + ": " + std::strerror(errorNumber);
    return std::nullopt;
  };
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  // The parent folders are created with errors ignored. The folder itself is created owner-only,
  // and an existing folder is accepted with whatever mode it has.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return fail(folder, errno);
  const std::filesystem::path path = folder / name;
  // O_NOFOLLOW refuses a symbolic link at the file's name; a new file is readable and writable
  // only by its owner.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(path, errno);
  struct stat info {};
  // A larger file keeps its size; a smaller one is extended with zero bytes by ftruncate.
  if (fstat(fd, &info) != 0 ||
      (info.st_size < static_cast<off_t>(size) && ftruncate(fd, static_cast<off_t>(size)) != 0)) {
    const int sizeError = errno;
    close(fd);
    return fail(path, sizeError);
  }
  // Only the first size bytes are mapped. The descriptor stays open and is returned along with the
  // mapping.
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED) {
    const int mapError = errno;
    close(fd);
    return fail(path, mapError);
  }
  return MappedDeviceFile{fd, static_cast<unsigned char*>(mapping)};
}

}  // namespace platform
