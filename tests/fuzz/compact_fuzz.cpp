// Any DECOUPE.TXT: Compact_rs either packs every line, as a plain model of
// the packing says, and removes the input, or fails and keeps the input
// and the previous output untouched.
#include <string>
#include <vector>

#include "bits/cutting_file.h"
#include "fuzz_input.h"
#include "platform/dispatch.h"
#include "vk_test/temp_dir.h"

namespace {

// The lines as the packing reads them: LF ends a line, a CR before it goes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

bool WellFormed(const std::string& line) {
  const std::size_t semicolon = line.find(';');
  const std::size_t star = line.find('*');
  return semicolon != std::string::npos && star != std::string::npos && semicolon < star;
}

// Runs of equal keys (the text before the first "*"), each written with its
// length and its last line.
std::string Packed(const std::vector<std::string>& lines, std::int32_t& total) {
  std::string out;
  total = 0;
  for (std::size_t i = 0; i < lines.size();) {
    const std::string key = lines[i].substr(0, lines[i].find('*'));
    std::size_t j = i;
    while (j < lines.size() && lines[j].substr(0, lines[j].find('*')) == key) ++j;
    out += std::to_string(j - i) + "-" + lines[j - 1] + "\r\n";
    total += static_cast<std::int32_t>(j - i);
    i = j;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  const std::string text = input.Rest();
  const std::filesystem::path folder = vk_fuzz::Sandbox();
  vk_test::WriteBytes(folder / "DECOUPE.TXT", text);
  vk_test::WriteBytes(folder / "DECOUPE.DPC", "previous");

  const std::vector<std::string> lines = Lines(text);
  bool valid = !lines.empty();
  for (const std::string& line : lines) valid = valid && WellFormed(line);

  platform::Variant total, path = folder.string();
  bool failed = false;
  try {
    bits::Compact_rs(total, path);
  } catch (const platform::RuntimeError&) {
    failed = true;
  }
  FUZZ_CHECK(failed == !valid);
  if (failed) {
    FUZZ_CHECK(vk_test::ReadBytes(folder / "DECOUPE.TXT") == text);
    FUZZ_CHECK(vk_test::ReadBytes(folder / "DECOUPE.DPC") == "previous");
    return 0;
  }
  std::int32_t expectedTotal = 0;
  FUZZ_CHECK(vk_test::ReadBytes(folder / "DECOUPE.DPC") == Packed(lines, expectedTotal));
  FUZZ_CHECK(total.toInt32() == expectedTotal);
  FUZZ_CHECK(expectedTotal == static_cast<std::int32_t>(lines.size()));
  FUZZ_CHECK(!std::filesystem::exists(folder / "DECOUPE.TXT"));
  return 0;
}
