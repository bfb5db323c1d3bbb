#pragma once
// Profile (INI) files with the classic semantics the configuration relies on:
// case-insensitive section and key names, trimmed values, one outer pair of
// quotes removed, ';' comment lines, CRLF/LF/CR line ends, first match wins,
// a buffer of n characters shows at most n - 1 of a value. Writes keep every
// foreign line and replace the file atomically.
//
// Only a regular file of at most kMaxFileSize bytes is read; anything else
// (a FIFO, a device, a folder, a bigger file) reads as missing without
// blocking, and is never replaced by a write, which fails saying why. A file
// refused for its size is also told once per run in a message naming it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::profile {

inline constexpr std::size_t kDefaultBuffer = 128;
inline constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

// One (section, key, value) entry: a key of a profile file with its value.
struct Entry {
  std::string section;
  std::string key;
  std::string value;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// A profile file read once into memory. Reads answer from that copy and
// writes edit it, each with the rules of the functions below; Save then
// replaces the file once, so a save of many keys is one transaction.
class Document {
 public:
  // The file's content; a missing or refused file reads as empty.
  static Document Read(const std::filesystem::path& file);
  // Content that will replace whatever the file holds now.
  static Document Empty(const std::filesystem::path& file);

  ~Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;

  const std::filesystem::path& file() const { return file_; }
  // The file was there and was read.
  bool found() const { return found_; }
  // Why a file that is there was not read (not a regular file, too large,
  // the system's reason); empty when it was read or is missing.
  const std::string& refusal() const { return refusal_; }

  // Reads [section] key into out. Returns the number of characters copied
  // (at most bufferSize - 1). The default is used when the section or the
  // key is missing or when section/key is empty; its trailing spaces are
  // trimmed.
  std::size_t GetString(std::string_view section, std::string_view key, std::string_view def,
                        std::string& out, std::size_t bufferSize) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view def = {},
                  std::size_t bufferSize = kDefaultBuffer) const;
  // Whether [section] key is present, whatever its value.
  bool HasKey(std::string_view section, std::string_view key) const;

  // Writes key=value into [section]: replaces the value in place, or adds
  // the key after the section's last key, or adds the section at the end.
  // Names given lose their spaces at both ends; a key of spaces only becomes
  // the empty key (the separator line "= "). Entries that would not read
  // back as written are refused (returns false, sets why): an empty
  // section, a line break anywhere, ']' in the section, '=' in the key, a
  // key that starts with ';' or '[', a tab at either end of a name.
  bool Put(std::string_view section, std::string_view key, std::string_view value,
           std::string* why = nullptr);
  bool Put(const Entry& entry, std::string* why = nullptr) {
    return Put(entry.section, entry.key, entry.value, why);
  }
  // Something was written since the file was read.
  bool changed() const { return changed_; }

  // Replaces the file with the content in one step. A missing file is
  // created; a missing folder, a refused file, or content beyond
  // kMaxFileSize makes it fail (returns false, sets why).
  bool Save(std::string* why = nullptr) const;

 private:
  class Content;
  explicit Document(std::filesystem::path file);

  std::filesystem::path file_;
  std::unique_ptr<Content> content_;
  bool found_ = false;
  bool changed_ = false;
  std::string refusal_;
};

// One value straight from the file (a Document read for this call only).
std::size_t GetString(std::string_view section, std::string_view key, std::string_view def,
                      std::string& out, std::size_t bufferSize, const std::filesystem::path& file);
std::string Get(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view def = {}, std::size_t bufferSize = kDefaultBuffer);

// Why a save of this file would fail before writing anything (see Save);
// empty when it may go ahead.
std::string WhyNotWritable(const std::filesystem::path& file);

// One entry written straight into the file: read, edited, replaced. A
// missing file is created; a missing folder fails. On failure returns false
// and, when given, sets why to a readable reason (e.g. "Permission denied").
bool Put(const std::filesystem::path& file, std::string_view section, std::string_view key,
         std::string_view value, std::string* why = nullptr);

}  // namespace platform::profile
