#pragma once
// The shipped language files read as plain data, to check them against each
// other and against the windows: sections, keys in file order, values.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ui_test {

struct LanguageEntry {
  std::string key;
  std::string value;
};

struct LanguageFile {
  // Section name -> entries in file order (duplicates kept, to be found).
  std::map<std::string, std::vector<LanguageEntry>> sections;
};

// Lines "[section]" and "key=value"; blank and ';' lines are skipped.
LanguageFile ReadLanguageFile(const std::filesystem::path& file);

// data/lang/<name> in the source tree.
std::filesystem::path ShippedLanguageFile(const char* name);

inline constexpr const char* kLanguageFiles[] = {"Francais.lng", "Anglais.lng", "Espagnol.lng"};

}  // namespace ui_test
