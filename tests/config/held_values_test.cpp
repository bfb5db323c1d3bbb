// A load that stops early leaves values unread; the next save must not
// write the record's never-loaded zeros over them.
#include <string>
#include <vector>

#include "config_fixture.h"
#include "platform/profile.h"

namespace config::testing {
namespace {

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  return lines;
}

// Every line of before is in after, unchanged and in the same order.
bool KeepsEveryLine(const std::string& before, const std::string& after) {
  const std::vector<std::string> old = Lines(before);
  const std::vector<std::string> now = Lines(after);
  std::size_t found = 0;
  for (const std::string& line : now) {
    if (found < old.size() && line == old[found]) ++found;
  }
  return found == old.size();
}

class HeldValues : public ConfigTest {
 protected:
  void LoadThenShutdownHere() {
    RunLoad();
    window.values = ShownValues(record);
    const auto batch = store.BeginWrites();
    store.Sauver_Configuration(window);
    store.Ecrire_Projet();
  }
};

struct StopRow {
  std::string name;
  std::string section;
  std::string key;
  std::optional<std::string> value;  // nullopt: the key is absent
};

void PrintTo(const StopRow& row, std::ostream* os) { *os << row.name; }

class StoppedLoad : public HeldValues, public ::testing::WithParamInterface<StopRow> {};

TEST_P(StoppedLoad, SaveKeepsEveryStoredText) {
  const StopRow& row = GetParam();
  WriteIni(CompleteIniWith(row.section, row.key, row.value));
  const std::string before = ReadBytes(ini());
  LoadThenShutdownHere();
  ASSERT_FALSE(record.Masques.has_value()) << "the load was meant to stop";
  const std::string after = ReadBytes(ini());
  EXPECT_TRUE(KeepsEveryLine(before, after)) << after;
  EXPECT_TRUE(boxes->shown().empty());

  // Nothing is lost from one run to the next either.
  config::testing::LoadThenShutdown(ini());
  EXPECT_EQ(ReadBytes(ini()), after);
}

const StopRow kStopRows[] = {
    {"X2AvanceAbsent", "Avance", "X2_Avance", std::nullopt},
    {"X1mmWord", "Avance", "X1_mm", "un demi"},
    {"VMaxEmpty", "Vitesse", "V_Max", ""},
    {"LPTWord", "Port", "LPT", "Oui"},
    {"Langue5", "Langue", "Langue", "5"},
    {"PositionMoteurOverflow", "Machine", "Position Moteur", "1e20"},
};

INSTANTIATE_TEST_SUITE_P(Rows, StoppedLoad, ::testing::ValuesIn(kStopRows),
                         [](const auto& info) { return info.param.name; });

TEST_F(HeldValues, WhatTheUserChangesIsWrittenAllTheSame) {
  IniEntries entries = CompleteIni();
  SetEntry(entries, "Avance", "X1_mm", "un demi");  // stops the load before X1_mm
  SetEntry(entries, "Port", "LPT", "-1");
  WriteIni(entries);
  RunLoad();
  window.values = ShownValues(record);
  window.values.mm = {"0.75", "0", "0", "0"};  // the user fixes X1_mm only
  window.values.inv[3] = 0;                    // and leaves Y2 unchecked
  window.values.lpt1Selected = false;          // and picks LPT2
  record.Bloc_Largeur = 300;                   // a module sets the block
  store.Sauver_Configuration(window);

  EXPECT_EQ(platform::profile::Get(ini(), "Avance", "X1_mm"), "0.75");
  EXPECT_EQ(platform::profile::Get(ini(), "Avance", "X2_mm"), "0.25");     // kept
  EXPECT_EQ(platform::profile::Get(ini(), "Sens", "Y2_Inv"), "1");         // kept
  EXPECT_EQ(platform::profile::Get(ini(), "Port", "LPT"), "0");            // changed
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Largeur"), "300");      // changed
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Hauteur"), "100");      // kept
  EXPECT_EQ(platform::profile::Get(ini(), "Machine", "Carte"), "MM2001");  // kept
}

TEST_F(HeldValues, FirstStartWritesTheDocumentedDefaults) {
  LoadThenShutdownHere();
  const std::string bytes = ReadBytes(ini());
  for (const char* lines :
       {"[Bloc]\r\nHauteur=200\r\nLargeur=250\r\nLongueur=200\r\nMarge Gauche=200\r\n"
        "Marge Haute=200\r\nMarge Basse=200\r\nMarge a vide=10\r\nMarge inferieure=10\r\n",
        "[Projet]\r\nMachine=Default\r\n", "Carte=BB2001\r\n", "Butees=True\r\n",
        "Timer_Externe=1\r\n", "[Port]\r\nLPT=-1\r\n"}) {
    EXPECT_NE(bytes.find(lines), std::string::npos) << lines << "\nin\n" << bytes;
  }

  // The second start finds the block it will show and save again.
  Configuration next;
  ConfigStore nextStore(next, ini());
  nextStore.Lire_Configuration(window);
  EXPECT_EQ(next.Machine, "");  // the file still has no step pins: the load stops again
  nextStore.Ecrire_Projet();
  EXPECT_EQ(platform::profile::Get(ini(), "Projet", "Machine"), "Default");
}

TEST_F(HeldValues, ACompleteLoadHoldsNothing) {
  WriteIni(CompleteIni());
  RunLoad();
  window.values = ShownValues(record);
  record.Bloc_Hauteur = 0;  // whatever the record holds after a full load is the user's
  store.Sauver_Configuration(window);
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Hauteur"), "0");
}

}  // namespace
}  // namespace config::testing
