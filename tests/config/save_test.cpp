// Sauver_Configuration, Ecrire_Projet, Rappeler_Origine, and what a failed
// write tells the user.
#include <string>
#include <vector>

#include "config_fixture.h"
#include "platform/profile.h"

namespace config::testing {
namespace {

// Each test starts from the canonical record and window values, so an untouched save must
// reproduce the canonical file.
class Save : public ConfigTest {
 protected:
  Save() {
    record = CanonicalRecord();
    window.values = CanonicalWindowValues();
  }

  // Exit order: a write batch, then the window's values into the record and VELKOR.INI, then the
  // project. The batch lives to the end of the function, so both writes share it. Under one batch
  // two failing writes show one message, and without a batch each shows its own.
  void Shutdown() {
    const auto batch = store.BeginWrites();
    store.Sauver_Configuration(window);
    store.Ecrire_Projet();
  }
};

TEST_F(Save, FreshFileIsTheCanonicalFile) {
  Shutdown();
  // A fresh file must match the canonical lines byte for byte with CRLF endings, and no message
  // box may appear.
  EXPECT_EQ(ReadBytes(ini()), Crlf(CanonicalIniLines()));
  EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(Save, SecondSaveRewritesInPlace) {
  Shutdown();
  const std::string first = ReadBytes(ini());
  Shutdown();
  // Saving over an existing file yields identical bytes, so the second save rewrites keys rather
  // than appending.
  EXPECT_EQ(ReadBytes(ini()), first);
}

TEST_F(Save, SavedFileLoadsBackTheSameValues) {
  Shutdown();
  Configuration loaded;
  ConfigStore other(loaded, ini());
  FakeWindow otherWindow;
  other.Lire_Configuration(otherWindow);
  // Round trip: a separate store reading the saved file fills a record whose fields all equal the
  // canonical ones.
  EXPECT_EQ(Fields(loaded), Fields(CanonicalRecord()));
}

// Box values land as String variants even when numeric, "800" for instance. Inv converts to 1
// through IntegerOf, while mm arrives as the double 0.125.
TEST_F(Save, WindowValuesReachTheRecordAsText) {
  store.Sauver_Configuration(window);
  EXPECT_EQ(record.X1_Avance.type(), platform::VarType::String);
  EXPECT_EQ(record.X1_Avance.toString(), "3");
  EXPECT_EQ(record.Y2_Sens.toString(), "8");
  EXPECT_EQ(record.Y1_NbPas.toString(), "800");
  EXPECT_EQ(IntegerOf(record.Y2_Inv), 1);
  EXPECT_EQ(record.Y1_mm, 0.125);
}

TEST_F(Save, WithUsbCardThePinsKeysStayAsTheyWere) {
  // With the USB card an existing [Pins] section stays at the start of the file, keys and order
  // untouched, and the record's Pin_Moteur of 32 is never written.
  WriteBytes(ini(), Crlf({"[Pins]", "Pin_Moteur=1", "Pin_Timer=15", "Pin_Chauffe=14"}));
  record.Carte_USB = true;
  record.Pin_Chauffe = 16;
  record.Pin_Moteur = 32;
  Shutdown();
  const std::string bytes = ReadBytes(ini());
  EXPECT_EQ(bytes.find("[Pins]\r\nPin_Moteur=1\r\nPin_Timer=15\r\nPin_Chauffe=14\r\n"), 0u);
  EXPECT_EQ(bytes.find("Pin_Moteur=32"), std::string::npos);
}

TEST_F(Save, WithUsbCardAFreshFileHasNoPins) {
  record.Carte_USB = true;
  Shutdown();
  // A fresh file written with the USB card is the canonical file minus its [Pins] section.
  EXPECT_EQ(ReadBytes(ini()), Crlf(WithoutSection(CanonicalIniLines(), "Pins")));
}

// With LPT1 unselected the LPT key is written as "0", yet record.Port is left as checked below.
// Going by the test's name, the port changes only on the next load.
TEST_F(Save, Lpt2IsWrittenAsZeroAndPortWaitsForTheNextLoad) {
  record.Port = input32::kBaseLpt1;
  window.values.lpt1Selected = false;
  store.Sauver_Configuration(window);
  EXPECT_EQ(platform::profile::Get(ini(), "Port", "LPT"), "0");
  EXPECT_EQ(record.Port, 888);
}

// A non-number in the second mm box leaves X2_mm at its earlier 0.75 while the other three boxes
// are taken. The motor table is not written, but [Bloc], [Port] and [Langue] are, and no message
// is shown.
TEST_F(Save, MmBoxNotANumberKeepsThatFieldAndSkipsTheTableOnly) {
  record.X2_mm = 0.75;
  window.values.mm = {"0.5", "un quart", "0.125", "2"};
  store.Sauver_Configuration(window);
  EXPECT_EQ(record.X1_mm, 0.5);
  EXPECT_EQ(record.X2_mm, 0.75);
  EXPECT_EQ(record.Y1_mm, 0.125);
  EXPECT_EQ(record.Y2_mm, 2);
  // The table write stops at the bad box; the save's own steps still run.
  EXPECT_EQ(platform::profile::Get(ini(), "Avance", "X1_Avance", "absent"), "absent");
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Marge inferieure"), "6");
  EXPECT_EQ(platform::profile::Get(ini(), "Port", "LPT"), "0");
  EXPECT_EQ(platform::profile::Get(ini(), "Langue", "Langue"), "1");
  EXPECT_TRUE(boxes->shown().empty());
}

// Comments, unknown sections, blank lines and unknown keys survive a save. The existing [AVANCE]
// is updated in place (X1_Avance 2 becomes 3) and no [Avance] is added, so section names match
// without regard to case.
TEST_F(Save, ForeignLinesAndSpellingSurvive) {
  const std::vector<std::string> foreign = {
      "; notes de l'atelier", "[Atelier]",         "Lampe=oui", "", "[AVANCE]",
      "X1_Avance=2",          "Commentaire=garder"};
  WriteBytes(ini(), Crlf(foreign));
  Shutdown();
  const std::string bytes = ReadBytes(ini());
  for (const auto& line : {"; notes de l'atelier\r\n", "[Atelier]\r\nLampe=oui\r\n",
                           "[AVANCE]\r\nX1_Avance=3\r\n", "Commentaire=garder\r\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(bytes.find("[Avance]"), std::string::npos);
}

// The value is written verbatim, leading blank included.
TEST_F(Save, LangueKeepsTheMenuLeadingBlank) {
  record.Langue = " 2";
  store.Sauver_Configuration(window);
  EXPECT_NE(ReadBytes(ini()).find("Langue= 2\r\n"), std::string::npos);
}

// Under a comma separator doubles are saved with commas: box "0,25" and Marge_Haute 12.5 give
// "0,25" and "12,5".
TEST_F(Save, FrenchSeparatorWritesCommas) {
  platform::SetDecimalSeparator(',');
  window.values.mm = {"0,5", "0,25", "0,125", "2"};
  record.Marge_Haute = 12.5;
  store.Sauver_Configuration(window);
  EXPECT_EQ(platform::profile::Get(ini(), "Avance", "X2_mm"), "0,25");
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Marge Haute"), "12,5");
}

// The folder "absent" does not exist, so every write fails. Inside one batch the user gets a
// single box with the fixed title and the system's reason, and no file appears.
TEST_F(Save, UnwritableIniGivesOneMessageAndEveryStepRuns) {
  const auto unreachable = folder.path() / "absent" / "VELKOR.INI";
  ConfigStore broken(record, unreachable);
  {
    const auto batch = broken.BeginWrites();
    broken.Sauver_Configuration(window);
    broken.Ecrire_Projet();
  }
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_EQ(boxes->shown()[0].title, "VELKOR - ERREUR");
  EXPECT_EQ(boxes->shown()[0].text,
            "Impossible d'écrire " + unreachable.string() + " : No such file or directory");
  // Step 1 still took the window's values.
  EXPECT_EQ(record.X1_Avance.toString(), "3");
  EXPECT_FALSE(std::filesystem::exists(unreachable));
}

// Without a batch each operation shows its own box, two here.
TEST_F(Save, EachOperationReportsItsOwnFailure) {
  ConfigStore broken(record, folder.path() / "absent" / "VELKOR.INI");
  broken.Sauver_Configuration(window);
  broken.Ecrire_Projet();
  EXPECT_EQ(boxes->shown().size(), 2u);
}

// Only the table's path is named in the message. VELKOR.INI is still written with [Bloc] and the
// pointer to the table, but without motor keys, because those belong to the table.
TEST_F(Save, UnwritableTableIsNamedAndVelkorIniStillWritten) {
  const auto table = folder.path() / "absent" / "machine.TAB";
  record.Machine = table.string();
  Shutdown();
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown()[0].text.find("Impossible d'écrire " + table.string() + " : "),
            std::string::npos);
  EXPECT_EQ(boxes->shown()[0].text.find("VELKOR.INI"), std::string::npos);
  EXPECT_EQ(platform::profile::Get(ini(), "Bloc", "Largeur"), "250");
  EXPECT_EQ(platform::profile::Get(ini(), "Projet", "Machine"), table.string());
  EXPECT_EQ(platform::profile::Get(ini(), "Avance", "X1_Avance", "absent"), "absent");
}

// Starting from a loaded table, Rappeler_Origine sets Machine to "Default" in both the record and
// the file, reloads motor values from VELKOR.INI, refills the window once and retitles it.
TEST_F(Save, RappelerOrigineReturnsToVelkorIni) {
  IniEntries entries = CompleteIni();
  const auto table = folder.path() / "atelier.tab";
  WriteBytes(table, Render(CompleteTable()));
  SetEntry(entries, "Projet", "Machine", table.string());
  WriteIni(entries);
  RunLoad();
  ASSERT_EQ(record.Machine, table.string());
  window.titles.clear();
  window.refills = 0;

  store.Rappeler_Origine(window);
  EXPECT_EQ(record.Machine, "Default");
  EXPECT_EQ(platform::profile::Get(ini(), "Projet", "Machine"), "Default");
  EXPECT_EQ(FileText(record.X1_Avance), "3");  // VELKOR.INI's, not the table's 9
  EXPECT_EQ(window.refills, 1);
  EXPECT_EQ(window.titles.back(), "Configuration - Default");
  EXPECT_TRUE(boxes->shown().empty());
}

}  // namespace
}  // namespace config::testing
