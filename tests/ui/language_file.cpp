/*
 * Reads a language file as plain text, one line at a time, into a map from section name to that
 * section's key/value entries in file order. Duplicates are kept so that tests can find them. Keys
 * that come before any header go into the section named "". ShippedLanguageFile builds the path to
 * a file under the source tree's data/lang folder.
 */
#include "language_file.h"

#include <fstream>

namespace ui_test {
namespace {

// Spaces, tabs and carriage returns are stripped from both ends. A line of only those characters
// gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

LanguageFile ReadLanguageFile(const std::filesystem::path& file) {
  LanguageFile parsed;
  // Binary mode keeps the '\r' of CRLF lines, and Trimmed then removes it. A file that cannot be
  // opened gives no sections.
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      // Indexing creates the section even if no key follows it, so an empty section still shows up
      // in the map.
      parsed.sections[section];
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    parsed.sections[section].push_back(
        {Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
  }
  return parsed;
}

std::filesystem::path ShippedLanguageFile(const char* name) {
  return std::filesystem::path(VK_SOURCE_DIR) / "data" / "lang" / name;
}

}  // namespace ui_test
