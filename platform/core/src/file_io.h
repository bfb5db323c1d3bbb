#pragma once
// Reading a whole file that must be a regular file of bounded size: a FIFO,
// a device or a folder in its place, or a file grown beyond reason, is
// refused without blocking and without filling the memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::detail {

enum class ReadStatus {
  Read,     // bytes hold the whole file
  Missing,  // nothing of that name
  Refused,  // something is there but was not read; why tells what
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string why;
  bool tooLarge = false;  // refused for its size alone
};

// The reason given for something other than a regular file.
inline constexpr const char* kNotRegularFile = "not a regular file";
// The reason given for a file over the limit, e.g. "larger than 4 MiB".
std::string TooLargeReason(std::uintmax_t limit);

ReadResult ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit);

}  // namespace platform::detail
