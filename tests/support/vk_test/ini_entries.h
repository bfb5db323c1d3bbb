#pragma once
// Profile files written from lists of entries. Sections and keys are matched
// without regard to case, as the profile functions read them.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"

namespace vk_test {

using IniEntries = std::vector<platform::profile::Entry>;

inline bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

inline bool IsEntry(const platform::profile::Entry& entry, std::string_view section,
                    std::string_view key) {
  return SameName(entry.section, section) && SameName(entry.key, key);
}

// Sets the entry's value, or adds it at the end.
inline void SetEntry(IniEntries& entries, const std::string& section, const std::string& key,
                     const std::string& value) {
  for (auto& entry : entries) {
    if (IsEntry(entry, section, key)) {
      entry.value = value;
      return;
    }
  }
  entries.push_back({section, key, value});
}

inline void RemoveEntry(IniEntries& entries, std::string_view section, std::string_view key) {
  std::erase_if(entries,
                [&](const platform::profile::Entry& e) { return IsEntry(e, section, key); });
}

// The entries with the changes applied in turn (see SetEntry).
inline IniEntries WithEntries(IniEntries entries, const IniEntries& changes) {
  for (const auto& change : changes) SetEntry(entries, change.section, change.key, change.value);
  return entries;
}

// The file text: sections in the order of their first entry, CRLF line ends.
inline std::string Render(const IniEntries& entries) {
  std::vector<std::string> sections;
  for (const auto& entry : entries) {
    const bool known = std::any_of(sections.begin(), sections.end(), [&](const std::string& s) {
      return SameName(s, entry.section);
    });
    if (!known) sections.push_back(entry.section);
  }
  std::string text;
  for (const auto& section : sections) {
    text += "[" + section + "]\r\n";
    for (const auto& entry : entries) {
      if (SameName(entry.section, section)) text += entry.key + "=" + entry.value + "\r\n";
    }
  }
  return text;
}

// The text as the bytes of a UTF-16LE profile file with its byte-order mark.
inline std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

}  // namespace vk_test
