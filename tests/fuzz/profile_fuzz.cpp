// Profile files: any file and any entry. A write that is accepted reads
// back as written, changes no other entry and keeps every other line.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/profile.h"
#include "vk_test/temp_dir.h"

namespace {

using platform::profile::Document;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s, bool (*blank)(char)) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsSpace(char c) { return c == ' '; }

// What a read of a written value gives: blanks trimmed, one outer pair of
// matching quotes off, then what a C buffer shows (up to the first NUL).
std::string ReadBackOf(std::string_view value) {
  value = Trimmed(value, IsBlank);
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, value.find('\0')));
}

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  a = Trimmed(a, IsSpace);
  b = Trimmed(b, IsSpace);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Line texts as the reader cuts them: CRLF, LF and a lone CR end a line.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(i, end - i));
    i = end;
    if (i < text.size())
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
  }
  return lines;
}

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t found = 0;
  for (const std::string& line : whole) {
    if (found < part.size() && line == part[found]) ++found;
  }
  return found == part.size();
}

std::size_t Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  const std::size_t buffer = input.Byte();
  const std::string section = input.Field();
  const std::string key = input.Field();
  const std::string value = input.Field();
  const std::string otherSection = input.Field();
  const std::string otherKey = input.Field();
  const std::string before = input.Rest();

  const std::filesystem::path file = vk_fuzz::Sandbox() / "fuzz.ini";
  vk_test::WriteBytes(file, before);
  Document document = Document::Read(file);
  FUZZ_CHECK(document.found());

  std::string small;
  const std::size_t count = document.GetString(section, key, "dflt", small, buffer);
  FUZZ_CHECK(count <= (buffer == 0 ? 0 : buffer - 1));
  FUZZ_CHECK(small.size() <= 4 * (buffer == 0 ? 0 : buffer - 1));
  FUZZ_CHECK(document.Get(section, key, "dflt", 1 << 16) ==
             platform::profile::Get(file, section, key, "dflt", 1 << 16));

  // Properties are stated over bytes; in a UTF-16 file they hold for ASCII.
  const bool utf16 = before.starts_with("\xFF\xFE");
  const bool checkable = !utf16 || (IsAscii(section) && IsAscii(key) && IsAscii(value) &&
                                    IsAscii(otherSection) && IsAscii(otherKey));
  const bool keyIsEmpty = Trimmed(key, IsSpace).empty();
  const bool existed = document.HasKey(section, key);
  const std::string otherBefore = document.Get(otherSection, otherKey, "<absent>", 1 << 16);

  std::string why;
  if (!document.Put(section, key, value, &why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(!document.changed());
    return 0;
  }
  FUZZ_CHECK(document.Save(&why));
  const Document after = Document::Read(file);
  if (!checkable) return 0;

  if (!keyIsEmpty) {
    FUZZ_CHECK(after.Get(section, key, "<absent>", 1 << 16) == ReadBackOf(value));
  }
  if (!(SameName(section, otherSection) && SameName(key, otherKey))) {
    FUZZ_CHECK(after.Get(otherSection, otherKey, "<absent>", 1 << 16) == otherBefore);
  }
  if (utf16) return 0;

  // A UTF-8 byte-order mark stays in front of the text, outside its lines.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const std::string written = vk_test::ReadBytes(file);
  FUZZ_CHECK(written.starts_with(kBom) == before.starts_with(kBom));
  const auto text = [&](std::string_view bytes) {
    return bytes.starts_with(kBom) ? bytes.substr(kBom.size()) : bytes;
  };
  const std::vector<std::string> old = Lines(text(before));
  const std::vector<std::string> now = Lines(text(written));
  if (existed || (keyIsEmpty && now.size() == old.size())) {
    FUZZ_CHECK(now.size() == old.size());
    FUZZ_CHECK(Differences(old, now) <= 1);
  } else {
    FUZZ_CHECK(now.size() == old.size() + 1 || now.size() == old.size() + 2);
    FUZZ_CHECK(IsSubsequence(old, now));
  }
  return 0;
}
