#pragma once
// Reading the keys of one profile file already in memory, the two ways the
// configuration reads numbers. A strict value that cannot be read throws
// LoadStop, which ends the load where it stands. The reader notes every key
// it read successfully, so that a save knows which values the load never
// reached.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace config {

struct LoadStop {};

// A section and key as one text that compares without regard to case.
std::string EntryName(std::string_view section, std::string_view key);

class KeyReader {
 public:
  explicit KeyReader(const platform::profile::Document& file) : file_(file) {}

  // The value as stored (trimmed, at most 127 characters).
  std::string Text(std::string_view section, std::string_view key, std::string_view def = {},
                   std::size_t bufferSize = kValueBuffer) const;
  // The whole value must be a number in the user's locale.
  double Strict(std::string_view section, std::string_view key, std::string_view def = {}) const;
  // "True"/"False" in any case, or a strict number (non-zero is true).
  bool StrictBool(std::string_view section, std::string_view key, std::string_view def) const;
  // The leading number with '.' as point; empty or non-numeric gives 0.
  double Lenient(std::string_view section, std::string_view key, std::string_view def = {}) const;
  // Lenient, rounded to an integer (halves to even); out of range throws LoadStop.
  std::int32_t LenientInteger(std::string_view section, std::string_view key,
                              std::string_view def = {}) const;

  // Every key read without failure, as (section, key) in the reader's spelling.
  const std::vector<std::pair<std::string, std::string>>& keysRead() const { return keysRead_; }

  static constexpr std::size_t kValueBuffer = 128;

 private:
  std::string Stored(std::string_view section, std::string_view key, std::string_view def,
                     std::size_t bufferSize = kValueBuffer) const;
  void NoteRead(std::string_view section, std::string_view key) const {
    keysRead_.emplace_back(section, key);
  }

  const platform::profile::Document& file_;
  mutable std::vector<std::pair<std::string, std::string>> keysRead_;
};

}  // namespace config
