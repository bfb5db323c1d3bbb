// Any table file named by a complete VELKOR.INI: load, then save, run after
// run. The runs settle as those of VELKOR.INI alone do (see config_fuzz.cpp):
// by the fourth, a run writes the very bytes of the one before into both
// files.
#include "config_fixture.h"
#include "fuzz_input.h"
#include "platform/numtext.h"
#include "vk_test/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  platform::SetDecimalSeparator('.');
  const std::filesystem::path ini = vk_fuzz::Sandbox() / "VELKOR.INI";
  const std::filesystem::path table = vk_fuzz::Sandbox() / "atelier.TAB";
  config::testing::IniEntries entries = config::testing::CompleteIni();
  config::testing::SetEntry(entries, "Projet", "Machine", table.string());
  vk_test::WriteBytes(ini, config::testing::Render(entries));
  vk_test::WriteBytes(table, input.Rest());

  // A run depends on the files alone: once two agree, every later one does.
  config::testing::LoadThenShutdown(ini);
  std::string previous = vk_test::ReadBytes(ini) + '\0' + vk_test::ReadBytes(table);
  for (int run = 2; run <= 4; ++run) {
    config::testing::LoadThenShutdown(ini);
    const std::string next = vk_test::ReadBytes(ini) + '\0' + vk_test::ReadBytes(table);
    if (next == previous) return 0;
    previous = next;
  }
  FUZZ_CHECK(!"the runs settle by the fourth");
  return 0;
}
