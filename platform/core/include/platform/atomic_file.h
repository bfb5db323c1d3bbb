#pragma once
// Replacing a file so that a crash, a kill or a full disk leaves either the
// old content or the new one, never a mix: the new bytes go to a temporary
// file in the same folder, reach the disk, take the file's name in one
// rename, and the folder's entry reaches the disk too.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Written piece by piece, replacing the file at Commit. Only a regular file
// (or nothing) is replaced; a link is replaced through its target. Dropped
// without Commit, the temporary file goes and the old file stays.
class AtomicFile {
 public:
  explicit AtomicFile(const std::filesystem::path& file);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once anything failed (the temporary file could not be made, a
  // write failed); error() tells why.
  bool ok() const { return error_.empty(); }
  bool Write(std::string_view bytes);
  bool Commit();
  const std::string& error() const { return error_; }

 private:
  bool Fail(int error);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::string error_;
};

// The whole new content at once. On failure returns false and sets why.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* why);

// Why a replacement of the file would fail before it starts: something other
// than a regular file in its place, or a folder we may not create files in.
// Empty when it may go ahead.
std::string WhyNotReplaceable(const std::filesystem::path& file);

// Removes the temporary files that replacements of this file left behind in
// processes that have since died (killed, crashed, powered off). Those of a
// running process stay.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace platform
