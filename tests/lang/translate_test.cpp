// Translation of one window from a language file: which key each property
// reads, and what an empty, missing or odd value leaves.
#include <gtest/gtest.h>

#include <string>

#include "lang/translate.h"
#include "platform/profile.h"
#include "lang_fixture.h"

namespace lang_test {
namespace {

using namespace std::string_literals;

// Selects which accessor of the designed window the test compares. Title reads the window title
// and ignores the control and the index.
enum class Shown { Caption, ToolTip, Text, Title };

// One translation case. file is written as lang/Anglais.lng. control and index name the property,
// with index -1 for a control that is not an array element. name becomes the test's name.
struct KeyRow {
  const char* name;
  std::string file;  // the whole language file
  const char* control;
  int index;
  Shown shown;
  QString expected;
};

// Prints only the row's name, so a failure message names the case instead of dumping the struct.
void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

class TranslateKeys : public LangTest, public ::testing::WithParamInterface<KeyRow> {};

// Each row builds its own DesignedWindow, so one row's translation can never leak into another
// row's expectation.
TEST_P(TranslateKeys, PropertyShowsWhatTheRulesGive) {
  const KeyRow& row = GetParam();
  DesignedWindow designed;
  // WriteFile returns the path it wrote. That path is passed straight to TranslateForm together
  // with the fixture's utility object.
  lang::TranslateForm(designed.form(), WriteFile("lang/Anglais.lng", row.file), bits.get());
  switch (row.shown) {
    case Shown::Caption:
      EXPECT_EQ(designed.Caption(row.control, row.index), row.expected);
      break;
    case Shown::ToolTip:
      EXPECT_EQ(designed.ToolTip(row.control, row.index), row.expected);
      break;
    case Shown::Text:
      EXPECT_EQ(designed.Text(row.control, row.index), row.expected);
      break;
    case Shown::Title:
      EXPECT_EQ(designed.window->windowTitle(), row.expected);
      break;
  }
}

// Array elements read Name_Caption_N and single controls read Name_Caption, each ignoring the
// other form. Designed texts ("&Francais", "Moteur Y2", "Etalonnage de la Chauffe",
// "Configuration") show that nothing was applied. The rows with the s suffix are std::string
// literals, so their embedded zero bytes stay in the file instead of ending the C string early.
const KeyRow kKeyRows[] = {
    {"ArrayElementReadsItsIndexedKey", "[FrmConfig]\nIM_LANGUAGE_Caption_0=&French\n",
     "IM_LANGUAGE", 0, Shown::Caption, "&French"},
    {"ArrayElementIgnoresTheKeyWithoutIndex", "[FrmConfig]\nIM_LANGUAGE_Caption=&French\n",
     "IM_LANGUAGE", 0, Shown::Caption, "&Francais"},
    {"OtherElementsKeepTheirTexts", "[FrmConfig]\nIM_LANGUAGE_Caption_0=&French\n", "IM_LANGUAGE",
     1, Shown::Caption, "&Anglais"},
    {"SingleControlReadsTheKeyWithoutSuffix", "[FrmConfig]\nFrame8_Caption=Heat calibration\n",
     "Frame8", -1, Shown::Caption, "Heat calibration"},
    {"SingleControlIgnoresAnIndexedKey", "[FrmConfig]\nFrame8_Caption_0=Heat calibration\n",
     "Frame8", -1, Shown::Caption, "Etalonnage de la Chauffe"},
    {"EmptyValueKeepsTheDesignedCaption", "[FrmConfig]\nLabel3_Caption=\n", "Label3", -1,
     Shown::Caption, "Moteur Y2"},
    {"MissingKeyKeepsTheDesignedCaption", "[FrmConfig]\nFrame8_Caption=View\n", "Label3", -1,
     Shown::Caption, "Moteur Y2"},
    {"KeyOfAnotherWindowIsNotRead", "[TEST_Avance]\nLabel3_Caption=Motor Y2\n", "Label3", -1,
     Shown::Caption, "Moteur Y2"},
    {"NamesMatchWhateverTheirCase", "[frmconfig]\nlabel3_CAPTION=Motor Y2\n", "Label3", -1,
     Shown::Caption, "Motor Y2"},
    {"EmptyDesignedToolTipStaysEmpty", "[FrmConfig]\nLabel3_ToolTipText=Motor of tower Y2\n",
     "Label3", -1, Shown::ToolTip, ""},
    {"DesignedToolTipIsTranslated", "[FrmConfig]\nCommand5_ToolTipText=Swap the towers\n",
     "Command5", -1, Shown::ToolTip, "Swap the towers"},
    {"EmptyTextBoxIsNotTranslated", "[FrmConfig]\nText1_Text=200\n", "Text1", -1, Shown::Text, ""},
    {"TextBoxWithTextIsTranslated", "[FrmConfig]\nText12_Text=20\n", "Text12", -1, Shown::Text,
     "20"},
    {"EscapedLineBreakGivesTwoLines", "[FrmConfig]\nLabel3_Caption=Motor\\r\\fY2\n", "Label3", -1,
     Shown::Caption, "Motor\nY2"},
    {"DoubleBackslashGivesOne", "[FrmConfig]\nLabel3_Caption=C:\\\\Y2\n", "Label3", -1,
     Shown::Caption, "C:\\Y2"},
    {"WindowTitleFromKeyCaption", "[FrmConfig]\nCaption=Set-up\n", nullptr, -1, Shown::Title,
     "Set-up"},
    {"WindowTitleKeptWithoutKey", "[FrmConfig]\nLabel3_Caption=Motor Y2\n", nullptr, -1,
     Shown::Title, "Configuration"},
    {"LongValueIsCutTo127Characters", "[FrmConfig]\nLabel3_Caption=" + std::string(200, 'y') + "\n",
     "Label3", -1, Shown::Caption, QString(127, 'y')},
    {"FirstOfTwoEqualKeysWins", "[FrmConfig]\nLabel3_Caption=First\nLabel3_Caption=Second\n",
     "Label3", -1, Shown::Caption, "First"},
    {"ValueEndsAtAZeroByte", "[FrmConfig]\nLabel3_Caption=Mo\0tor\n"s, "Label3", -1, Shown::Caption,
     "Mo"},
    {"BinaryBytesAroundTheSectionAreSkipped",
     "\x00\xff\xfe\x01garbage\r\n[FrmConfig]\r\nLabel3_Caption=Motor Y2\r\n\xff\x00"s, "Label3", -1,
     Shown::Caption, "Motor Y2"},
    {"OverlongKeyLineDoesNotHideTheNext",
     "[FrmConfig]\n" + std::string(100000, 'k') + "=x\nLabel3_Caption=Motor Y2\n", "Label3", -1,
     Shown::Caption, "Motor Y2"},
    {"BytesThatAreNotUtf8ShowAsReplacement", "[FrmConfig]\nLabel3_Caption=Moteur \xff\n", "Label3",
     -1, Shown::Caption, QString("Moteur ") + QChar(0xFFFD)},
};

// Names the instantiated cases after each row's name field, which must stay unique across
// kKeyRows.
INSTANTIATE_TEST_SUITE_P(Rows, TranslateKeys, ::testing::ValuesIn(kKeyRows),
                         [](const auto& info) { return info.param.name; });

// Files that give nothing: every designed text stays.
class TranslateWithoutFile : public LangTest {
 protected:
  // Checks one property of each kind: a single caption, an array element, a tooltip and the title.
  // For every one of them, english_ holds a different value, so any translation that slipped
  // through makes a check fail.
  void ExpectDesigned(const DesignedWindow& designed) {
    EXPECT_EQ(designed.Caption("Label3"), "Moteur Y2");
    EXPECT_EQ(designed.Caption("IM_LANGUAGE", 0), "&Francais");
    EXPECT_EQ(designed.ToolTip("Command5"), "Échanger");
    EXPECT_EQ(designed.window->windowTitle(), "Configuration");
  }
  const std::string english_ =
      "[FrmConfig]\nCaption=Set-up\nLabel3_Caption=Motor Y2\nIM_LANGUAGE_Caption_0=&French\n"
      "Command5_ToolTipText=Swap the towers\n";
};

// The file exists on disk, yet an empty name must not fall back to it.
TEST_F(TranslateWithoutFile, EmptyFileNameKeepsTheDesignedTexts) {
  WriteFile("lang/Anglais.lng", english_);
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), "", bits.get());
  ExpectDesigned(designed);
}

// Nothing is written, and no message box may appear for a missing file.
TEST_F(TranslateWithoutFile, MissingFileKeepsTheDesignedTexts) {
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), dir / "lang" / "Anglais.lng", bits.get());
  ExpectDesigned(designed);
  EXPECT_TRUE(boxes->shown().empty());
}

// A directory with the file's exact name stands where the file should be.
TEST_F(TranslateWithoutFile, FolderInPlaceOfTheFileKeepsTheDesignedTexts) {
  std::filesystem::create_directories(dir / "lang" / "Anglais.lng");
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), dir / "lang" / "Anglais.lng", bits.get());
  ExpectDesigned(designed);
}

TEST_F(TranslateWithoutFile, HugeFileIsNotALanguageFileAndIsToldOnce) {
  // Valid keys first, then more than a language file ever holds: reading it
  // once per property would hang the window at every activation.
  std::string huge = english_;
  // Pads the valid keys with ';' to one byte past kMaxFileSize.
  huge.resize(platform::profile::kMaxFileSize + 1, ';');
  const std::filesystem::path file = WriteFile("lang/Anglais.lng", huge);
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), file, bits.get());
  lang::TranslateForm(designed.form(), file, bits.get());
  ExpectDesigned(designed);
  // ASSERT rather than EXPECT, so the [0] below is never read on an empty list. Two translations
  // still give exactly one box, and that box must name the file.
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown()[0].text.find(file.string()), std::string::npos);
}

// Exactly kMaxFileSize bytes is still read. Together with the test above, this pins the limit as
// inclusive.
TEST_F(TranslateWithoutFile, FileOfTheLargestSizeIsStillRead) {
  std::string large = english_;
  large.resize(platform::profile::kMaxFileSize, ';');
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), WriteFile("lang/Anglais.lng", large), bits.get());
  EXPECT_EQ(designed.Caption("Label3"), "Motor Y2");
}

// With a null utility object, even a valid file leaves every designed text as it was.
TEST_F(TranslateWithoutFile, WithoutTheUtilityObjectNothingChanges) {
  DesignedWindow designed;
  lang::TranslateForm(designed.form(), WriteFile("lang/Anglais.lng", english_), nullptr);
  ExpectDesigned(designed);
}

}  // namespace
}  // namespace lang_test
