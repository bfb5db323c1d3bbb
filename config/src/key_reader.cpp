/*
 * Reads typed values from an in-memory profile document and records each (section, key) read
 * successfully. Stored fetches the raw text, and every public reader notes the key only once its
 * value is accepted, so a LoadStop thrown on a bad value leaves that key unrecorded.
 */
#include "key_reader.h"

#include <algorithm>
#include <cctype>

#include "platform/numtext.h"

namespace config {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form compares lengths too, so "Tru" does not equal "True".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

std::string EntryName(std::string_view section, std::string_view key) {
  // ']' never appears in a section name.
  return Upper(section) + "]" + Upper(key);
}

std::string KeyReader::Stored(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize) const {
  std::string value;
  file_.GetString(section, key, def, value, bufferSize);
  return value;
}

std::string KeyReader::Text(std::string_view section, std::string_view key, std::string_view def,
                            std::size_t bufferSize) const {
  std::string value = Stored(section, key, def, bufferSize);
  NoteRead(section, key);
  return value;
}

double KeyReader::Strict(std::string_view section, std::string_view key,
                         std::string_view def) const {
  const auto number = platform::StrictNumber(Stored(section, key, def));
  if (!number) throw LoadStop{};
  NoteRead(section, key);
  return *number;
}

bool KeyReader::StrictBool(std::string_view section, std::string_view key,
                           std::string_view def) const {
  const std::string text = Stored(section, key, def);
  bool value = false;
  // "TRUE" gives true, "0" false, "2" true, and "yes" throws before the key is noted.
  if (EqualsIgnoringCase(text, "True")) {
    value = true;
  } else if (!EqualsIgnoringCase(text, "False")) {
    const auto number = platform::StrictNumber(text);
    if (!number) throw LoadStop{};
    value = *number != 0;
  }
  NoteRead(section, key);
  return value;
}

double KeyReader::Lenient(std::string_view section, std::string_view key,
                          std::string_view def) const {
  // Goes through Text, so the key is noted even when its text holds no number and yields 0.
  return platform::Val(Text(section, key, def));
}

std::int32_t KeyReader::LenientInteger(std::string_view section, std::string_view key,
                                       std::string_view def) const {
  // When ToInt32 gives no value, as for an out-of-range number, the load stops without noting the
  // key.
  const auto integer = platform::ToInt32(platform::Val(Stored(section, key, def)));
  if (!integer) throw LoadStop{};
  NoteRead(section, key);
  return *integer;
}

}  // namespace config
