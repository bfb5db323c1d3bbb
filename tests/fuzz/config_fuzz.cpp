// Any VELKOR.INI: load, then save as the window does at quit, run after run.
// Every line the program does not own survives the first run, and the runs
// settle: a save never writes a value its own load reads differently, so
// once the first run has written the keys the file lacked (the next load
// then reads further) and a value cut by the reader (at a NUL, or after 127
// characters, which may leave a blank the next read trims) has been cut,
// every run writes the very bytes of the one before.
#include <set>
#include <vector>

#include "config_fixture.h"
#include "fuzz_input.h"
#include "platform/numtext.h"
#include "vk_test/temp_dir.h"

namespace {

using namespace config;
using config::testing::FakeWindow;
using config::testing::ShownValues;

// One run of the program, and what it left in the file.
std::string Run(const std::filesystem::path& ini) {
  config::testing::LoadThenShutdown(ini);
  return vk_test::ReadBytes(ini);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Folded(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  std::string folded(s);
  for (char& c : folded) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return folded;
}

struct Line {
  std::string text;
  std::string section;  // folded name of the section it is in
  bool isKey = false;
  std::string key;     // folded key name (the separator entry's is empty)
  bool inFirstOfName;  // its section is the first of that name
};

// Lines as the profile reader sees them (the text of each as in the file).
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  std::set<std::string> seen;
  std::string section;
  bool first = false;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view raw = text.substr(i, end - i);
    i = end;
    if (i < text.size())
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    std::string_view t = raw;
    // A UTF-8 byte-order mark is not part of the first line.
    if (lines.empty() && t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    Line line{std::string(raw), section, false, {}, first};
    if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) {
      section = Folded(t.substr(1, t.find(']') - 1));
      first = seen.insert(section).second;
      line.section = section;
      line.inFirstOfName = first;
    } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string_view::npos) {
      line.isKey = true;
      line.key = Folded(t.substr(0, t.find('=')));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The entries a save writes, as "SECTION]KEY": those of a save into an empty file.
const std::set<std::string>& OwnedEntries() {
  static const std::set<std::string> owned = [] {
    const std::filesystem::path empty = vk_fuzz::Sandbox() / "owned.ini";
    Configuration record;
    ConfigStore store(record, empty);
    FakeWindow window;
    window.values = ShownValues(record);
    {
      const auto batch = store.BeginWrites();
      store.Sauver_Configuration(window);
      store.Ecrire_Projet();
    }
    std::set<std::string> names;
    for (const Line& line : Lines(vk_test::ReadBytes(empty))) {
      if (line.isKey) names.insert(line.section + "]" + line.key);
    }
    std::filesystem::remove(empty);
    return names;
  }();
  return owned;
}

bool Owned(const Line& line) {
  return line.isKey && line.inFirstOfName && OwnedEntries().contains(line.section + "]" + line.key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  platform::SetDecimalSeparator(input.Byte() % 2 == 0 ? '.' : ',');
  const std::string before = input.Rest();
  const std::filesystem::path ini = vk_fuzz::Sandbox() / "VELKOR.INI";
  vk_test::WriteBytes(ini, before);

  const std::string first = Run(ini);
  if (!before.starts_with("\xFF\xFE")) {
    const std::vector<Line> saved = Lines(first);
    std::size_t found = 0;
    for (const Line& line : Lines(before)) {
      if (Owned(line)) continue;
      while (found < saved.size() && saved[found].text != line.text) ++found;
      FUZZ_CHECK(found < saved.size());
      ++found;
    }
  }
  // A run depends on the file alone: once two agree, every later one does.
  std::string previous = first;
  for (int run = 2; run <= 4; ++run) {
    const std::string next = Run(ini);
    if (next == previous) return 0;
    previous = next;
  }
  FUZZ_CHECK(!"the runs settle by the fourth");
  return 0;
}
