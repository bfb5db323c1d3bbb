#pragma once
// The files of the simulated devices: a file of fixed size that several
// processes map shared (the program, the tools that drive the device, the
// tests), in a folder of the user's own.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct MappedDeviceFile {
  int fd = -1;  // still open: the caller locks it, or closes it
  unsigned char* bytes = nullptr;
};

// `name` in `folder`, mapped shared for reading and writing, at least `size`
// bytes (a new file is zero-filled). The folder is made private (0700) when
// it does not exist (a trace shows every move of the machine) and a link in
// the file's place is not followed. Empty with a reason (naming the folder or
// the file) on failure.
std::optional<MappedDeviceFile> MapDeviceFile(const std::filesystem::path& folder, const char* name,
                                              std::size_t size, std::string* error = nullptr);

}  // namespace platform
