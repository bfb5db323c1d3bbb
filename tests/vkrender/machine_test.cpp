// The machine the render tool reads from a VELKOR.INI: the program's loader
// (strict keys stop it, lenient ones round, a named table wins) and the
// window's dimension rules.
#include <gtest/gtest.h>

#include <string>

#include "render.h"
#include "vk_test/ini_entries.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/temp_dir.h"

namespace {

// The keys a load must read before it reaches the machine's.
vk_test::IniEntries Motors() {
  vk_test::IniEntries entries;
  for (const char* motor : {"X1", "X2", "Y1", "Y2"}) {
    entries.push_back({"Avance", std::string(motor) + "_Avance", "2"});
    entries.push_back({"Avance", std::string(motor) + "_mm", "1"});
  }
  return entries;
}

struct MachineRow {
  const char* name;
  vk_test::IniEntries machine;  // [Machine] keys; none at all: an empty file
  float largeur, hauteur, longueur;
  int position;
};

class MachineOf : public ::testing::TestWithParam<MachineRow> {
 protected:
  vk_test::TempDir dir;
  vk_test::ScopedDecimalSeparator separator{'.'};
};

TEST_P(MachineOf, LoadedAndSettledAsTheWindowDoes) {
  const MachineRow& row = GetParam();
  const vk_test::IniEntries entries =
      row.machine.empty() ? vk_test::IniEntries{} : vk_test::WithEntries(Motors(), row.machine);
  const auto ini = dir.Write("VELKOR.INI", vk_test::Render(entries));
  const view3d::MachineDimensions m = vkrender::MachineOf(ini);
  EXPECT_EQ(m.Largeur, row.largeur);
  EXPECT_EQ(m.Hauteur, row.hauteur);
  EXPECT_EQ(m.Longueur, row.longueur);
  EXPECT_EQ(m.Position_Moteur, row.position);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MachineOf,
    ::testing::Values(
        MachineRow{"Values",
                   {{"machine", "Largeur", "1200.5mm"},
                    {"Machine", "Hauteur", "600"},
                    {"Machine", "Longueur", "1500"},
                    {"Machine", "Position Moteur", "1"}},
                   1200.5f,
                   600,
                   1500,
                   1},
        MachineRow{"BelowTheLoadMinimums",
                   {{"Machine", "Largeur", "250"}, {"Machine", "Hauteur", "50"}},
                   300,
                   100,
                   500,
                   0},
        MachineRow{"NotNumbers",
                   {{"Machine", "Largeur", "abc"}, {"Machine", "Hauteur", ",5"}},
                   300,
                   100,
                   500,
                   0},
        // The loader rounds, halves to even; it does not cut.
        MachineRow{"PositionRoundsUp", {{"Machine", "Position Moteur", "0.7"}}, 300, 100, 500, 1},
        MachineRow{"PositionHalfToEven", {{"Machine", "Position Moteur", "2.5"}}, 300, 100, 500, 2},
        // The width field holds at most 1500.
        MachineRow{"WidthBeyondTheField", {{"Machine", "Largeur", "2000"}}, 1500, 100, 500, 0},
        // The load stops at the first strict key; the window's fields then
        // settle on their minimum, the length too (the record's 0 is below it).
        MachineRow{"EmptyFile", {}, 30, 30, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineOfTable, TheTableNamedByTheProjectGivesTheMachine) {
  vk_test::TempDir dir;
  const vk_test::ScopedDecimalSeparator separator('.');
  const auto table =
      dir.Write("atelier.TAB",
                vk_test::Render(vk_test::WithEntries(
                    Motors(), {{"Machine", "Largeur", "900"}, {"Machine", "Hauteur", "120"}})));
  const auto ini = dir.Write(
      "VELKOR.INI",
      vk_test::Render(vk_test::WithEntries(
          Motors(), {{"Machine", "Largeur", "400"}, {"Projet", "Machine", table.string()}})));
  const view3d::MachineDimensions m = vkrender::MachineOf(ini);
  EXPECT_EQ(m.Largeur, 900);
  EXPECT_EQ(m.Hauteur, 300);  // a table's minimum
  EXPECT_EQ(m.Longueur, 300);
}

}  // namespace
