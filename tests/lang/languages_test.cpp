// The language menu's handler: Langue, the checked entry, the line it
// writes into VELKOR.INI, the file it takes and the windows it translates.
#include "lang/languages.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/record.h"
#include "lang_fixture.h"

namespace lang_test {
namespace {

namespace fs = std::filesystem;

// Records each index the handler asks the menu to check, in call order.
class MenuOwner : public config::NoWindow {
 public:
  void CheckLanguageEntry(int index) override { checked.push_back(index); }

  std::vector<int> checked;
};

class LanguagesTest : public LangTest {
 protected:
  // Each test starts from Langue "0", an INI file with CRLF endings and a second section, and a
  // French file whose texts equal the designed ones.
  LanguagesTest() {
    record.Bits = bits;
    record.Langue = "0";
    WriteFile("VELKOR.INI", "[Langue]\r\nLangue=0\r\n[Projet]\r\nMachine=Default\r\n");
    WriteFile("lang/Francais.lng",
              "[FrmConfig]\nLabel3_Caption=Moteur Y2\n[TEST_Avance]\nLabel3_Caption=Moteur Y2\n");
  }
  void WriteEnglish() {
    WriteFile("lang/Anglais.lng",
              "[FrmConfig]\nLabel3_Caption=Motor Y2\n[TEST_Avance]\nLabel3_Caption=Y2 motor\n");
  }
  void Select(int index) {
    // Every selection translates both designed windows, each from its own section of the file.
    languages.IM_LANGUAGE_Click(index, menus, {config.form(), test.form()});
  }
  std::string Ini() const { return dir.Read("VELKOR.INI"); }

  config::Configuration record;
  lang::Languages languages{record, dir / "VELKOR.INI", dir.path()};
  MenuOwner menus;
  DesignedWindow config{"FrmConfig"};
  DesignedWindow test{"TEST_Avance"};
};

TEST_F(LanguagesTest, EnglishIsStoredCheckedAndAppliedToBothWindows) {
  WriteEnglish();
  Select(1);
  // The index is stored with a leading space in the record and in the INI line, while the other
  // section and the CRLF endings stay as they were.
  EXPECT_EQ(record.Langue, " 1");
  EXPECT_EQ(menus.checked, std::vector<int>{1});
  EXPECT_EQ(Ini(), "[Langue]\r\nLangue= 1\r\n[Projet]\r\nMachine=Default\r\n");
  EXPECT_EQ(languages.Fichier_Langue(), dir / "lang" / "Anglais.lng");
  EXPECT_EQ(config.Caption("Label3"), "Motor Y2");
  EXPECT_EQ(test.Caption("Label3"), "Y2 motor");
}

TEST_F(LanguagesTest, MissingFileStillChecksTheEntryAndStoresTheIndex) {
  // No English file exists here: the entry is still checked and the index stored, the texts stay
  // French and no message box is shown.
  Select(1);
  EXPECT_EQ(menus.checked, std::vector<int>{1});
  EXPECT_EQ(Ini(), "[Langue]\r\nLangue= 1\r\n[Projet]\r\nMachine=Default\r\n");
  EXPECT_EQ(config.Caption("Label3"), "Moteur Y2");
  EXPECT_TRUE(boxes->shown().empty());
}

// Choosing the same language again leaves the INI bytes and the captions unchanged.
TEST_F(LanguagesTest, ChoosingTwiceGivesTheSameTextsAndTheSameLine) {
  WriteEnglish();
  Select(1);
  const std::string once = Ini();
  Select(1);
  EXPECT_EQ(Ini(), once);
  EXPECT_EQ(config.Caption("Label3"), "Motor Y2");
}

TEST_F(LanguagesTest, FrenchFileBringsTheDesignedTextsBack) {
  WriteEnglish();
  Select(1);
  Select(0);
  EXPECT_EQ(record.Langue, " 0");
  EXPECT_EQ(config.Caption("Label3"), "Moteur Y2");
  EXPECT_EQ(test.Caption("Label3"), "Moteur Y2");
}

// The Spanish file lacks Label3, so applying it changes only Frame8 and leaves Label3 in English
// rather than resetting it to the designed text.
TEST_F(LanguagesTest, KeyMissingFromTheLaterFileKeepsTheEarlierTranslation) {
  WriteEnglish();
  WriteFile("lang/Espagnol.lng", "[FrmConfig]\nFrame8_Caption=Calibración\n");
  Select(1);
  Select(2);
  EXPECT_EQ(config.Caption("Label3"), "Motor Y2");
  EXPECT_EQ(config.Caption("Frame8"), "Calibración");
}

// Index 5 has no menu entry: it is still stored and passed to the menu, but the file in use stays
// Anglais.lng.
TEST_F(LanguagesTest, IndexWithoutEntryKeepsTheFileInUse) {
  WriteEnglish();
  Select(1);
  Select(5);
  EXPECT_EQ(record.Langue, " 5");
  EXPECT_EQ(menus.checked.back(), 5);  // the window checks no entry for it
  EXPECT_EQ(languages.Fichier_Langue(), dir / "lang" / "Anglais.lng");
  EXPECT_NE(Ini().find("Langue= 5\r\n"), std::string::npos);
}

TEST_F(LanguagesTest, FileNamesMatchWhateverTheirCase) {
  // With only an upper-case folder and file on disk, the lower-case names still find them.
  fs::remove_all(dir / "lang");
  WriteFile("LANG/ANGLAIS.LNG", "[FrmConfig]\nLabel3_Caption=Motor Y2\n");
  Select(1);
  EXPECT_EQ(config.Caption("Label3"), "Motor Y2");
}

TEST_F(LanguagesTest, NothingIsTranslatedBeforeALanguageIsChosen) {
  WriteEnglish();
  // Before any choice the file in use is empty, and translating a form leaves its designed texts.
  EXPECT_TRUE(languages.Fichier_Langue().empty());
  languages.TranslateForm(config.form());
  EXPECT_EQ(config.Caption("Label3"), "Moteur Y2");
}

}  // namespace
}  // namespace lang_test
