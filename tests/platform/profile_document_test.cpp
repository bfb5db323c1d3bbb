// A profile file held in memory: read once, edited with the file rules,
// written back in one replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile.h"
#include "vk_test/ini_entries.h"
#include "vk_test/temp_dir.h"

namespace {

using namespace std::string_literals;
using platform::profile::Document;
using platform::profile::Entry;
using vk_test::ReadBytes;
using vk_test::TempDir;
using vk_test::Utf16File;
using vk_test::WriteBytes;
namespace profile = platform::profile;

// The file is deleted right after Read, so every answer below must come from the copy in memory;
// section and key names match in any case, and a missing key gives the default passed.
TEST(ProfileDocument, AnswersFromTheCopyItRead) {
  TempDir dir;
  const auto file = dir / "VELKOR.INI";
  WriteBytes(file, "[Avance]\r\nX1_mm=0,5\r\n[Bloc]\r\nLargeur=250\r\n");
  const Document document = Document::Read(file);
  std::filesystem::remove(file);

  EXPECT_TRUE(document.found());
  EXPECT_EQ(document.Get("avance", "x1_MM"), "0,5");
  EXPECT_EQ(document.Get("Bloc", "Largeur", "d"), "250");
  EXPECT_EQ(document.Get("Bloc", "Hauteur", "d"), "d");
  EXPECT_TRUE(document.HasKey("BLOC", "largeur"));
  EXPECT_FALSE(document.HasKey("Bloc", "Hauteur"));
}

// Put returns true and Get sees the new value at once, but the file keeps its old bytes until
// Save, which then writes both the replaced k and the new section T.
TEST(ProfileDocument, WritesStayInMemoryUntilSave) {
  TempDir dir;
  const auto file = dir / "VELKOR.INI";
  WriteBytes(file, "[S]\r\nk=1\r\n");
  Document document = Document::Read(file);
  ASSERT_TRUE(document.Put("S", "k", "2"));
  ASSERT_TRUE(document.Put("T", "n", "3"));
  EXPECT_TRUE(document.changed());
  EXPECT_EQ(document.Get("S", "k"), "2");
  EXPECT_EQ(ReadBytes(file), "[S]\r\nk=1\r\n");

  std::string why;
  ASSERT_TRUE(document.Save(&why)) << why;
  EXPECT_EQ(ReadBytes(file), "[S]\r\nk=2\r\n[T]\r\nn=3\r\n");
}

// Empty takes the path but none of its content, so the old entry reads as missing and Save
// replaces the whole file with only what was put.
TEST(ProfileDocument, EmptyDocumentReplacesWhatTheFileHeld) {
  TempDir dir;
  const auto file = dir / "vieille.TAB";
  WriteBytes(file, "[Ancienne]\r\nCle=valeur\r\n");
  Document document = Document::Empty(file);
  EXPECT_EQ(document.Get("Ancienne", "Cle", "d"), "d");
  ASSERT_TRUE(document.Put("Avance", "X1_Avance", "3"));
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(ReadBytes(file), "[Avance]\r\nX1_Avance=3\r\n");
}

// Many writes into one document give exactly the bytes the same writes made
// one file replacement each give: the index follows every edit.
struct SequenceRow {
  const char* name;
  std::string before;
  // Applied in order, once to a Document and once, one file replacement each, through profile::Put
  // to a second copy of the same starting bytes.
  std::vector<Entry> writes;
};

class ProfileSequence : public ::testing::TestWithParam<SequenceRow> {};

// After a single Save the two files must be byte-identical, and each entry must read the same from
// both, with <absent> standing for an entry neither path can read back, such as the blank
// separator key.
TEST_P(ProfileSequence, OneDocumentMatchesOnePutAtATime) {
  const SequenceRow& row = GetParam();
  TempDir dir;
  const auto byDocument = dir / "document.ini";
  const auto byPut = dir / "put.ini";
  WriteBytes(byDocument, row.before);
  WriteBytes(byPut, row.before);

  Document document = Document::Read(byDocument);
  for (const Entry& entry : row.writes) {
    ASSERT_TRUE(document.Put(entry)) << entry.section << "/" << entry.key;
    ASSERT_TRUE(profile::Put(byPut, entry.section, entry.key, entry.value));
  }
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(ReadBytes(byDocument), ReadBytes(byPut));
  for (const Entry& entry : row.writes) {
    EXPECT_EQ(document.Get(entry.section, entry.key, "<absent>"),
              profile::Get(byPut, entry.section, entry.key, "<absent>"))
        << entry.section << "/" << entry.key;
  }
}

// Revisits Avance after other sections, writes the blank separator key twice and sets X1_Avance a
// second time, so later writes must find lines that earlier writes inserted.
const std::vector<Entry> kSaveLike = {{"Avance", "X1_Avance", "3"},
                                      {"Avance", "X1_mm", "0,5"},
                                      {"Avance", " ", " "},
                                      {"sens", "X1_Sens", "2"},
                                      {"sens", " ", " "},
                                      {"Bloc", "Hauteur", "200"},
                                      {"Port", "LPT", "-1"},
                                      {"Avance", "X2_mm", "1"},
                                      {"Bloc", "Largeur", "250"},
                                      {"Avance", "X1_Avance", "4"},
                                      {"Projet", "Machine", "Default"}};

// Each row's starting bytes are a case where the index could drift: foreign lines, duplicate
// sections, lone CR or LF, no final line end, a BOM, UTF-16, or keys before any section; the row
// name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileSequence,
    ::testing::Values(
        SequenceRow{"NewFile", "", kSaveLike},
        SequenceRow{"ForeignLinesAndBlankEnds",
                    "; notes\r\n[AVANCE]\r\nX1_Avance=2\r\n\r\n;fin\r\n[Atelier]\r\nLampe=oui",
                    kSaveLike},
        SequenceRow{"DuplicateSections", "[Bloc]\r\nHauteur=1\r\n[Port]\r\n[bloc]\r\nLargeur=9\r\n",
                    kSaveLike},
        SequenceRow{"LoneCrAndLf", "[Avance]\rX1_mm=1\r[sens]\nX1_Sens=1\n", kSaveLike},
        SequenceRow{"UnterminatedLastSection", "[Port]", kSaveLike},
        SequenceRow{"Utf8Bom", "\xEF\xBB\xBF[Port]\r\nLPT=0\r\n", kSaveLike},
        SequenceRow{"Utf16", Utf16File(u"[Port]\r\nLPT=0\r\n;\u00E9"), kSaveLike},
        SequenceRow{"KeysBeforeAnySection", "X1_Avance=7\r\n", kSaveLike},
        SequenceRow{"SameKeyManyTimes",
                    "[S]\r\n",
                    {{"S", "k", "1"}, {"S", "k", "2"}, {"s", "K", "3"}, {"T", "k", "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The start is kMaxFileSize minus 11 bytes (7 for the header line and k=, the x run, 2 for CRLF);
// the new 107-byte line of more=, 100 y and CRLF brings it to the limit plus 96, so Put succeeds
// in memory but Save refuses and the file keeps its bytes.
TEST(ProfileDocument, ContentBeyondTheLimitIsNotSaved) {
  TempDir dir;
  const auto file = dir / "full.ini";
  const std::string before = "[S]\r\nk=" + std::string(profile::kMaxFileSize - 20, 'x') + "\r\n";
  WriteBytes(file, before);
  Document document = Document::Read(file);
  ASSERT_TRUE(document.found());
  ASSERT_TRUE(document.Put("S", "more", std::string(100, 'y')));
  std::string why;
  EXPECT_FALSE(document.Save(&why));
  EXPECT_EQ(why, "would grow larger than 4 MiB");
  EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
