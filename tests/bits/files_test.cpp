// Members that read and write files: profiles, language files, cutting files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "bits/cutting_file.h"
#include "bits/dialogs.h"
#include "bits/profile_read.h"
#include "bits_fixtures.h"
#include "platform/profile.h"
#include "platform/scripted_messagebox.h"
#include "vk_test/temp_dir.h"
#include "vk_test/within.h"

namespace {

using platform::Variant;
using vk_test::ErrorOf;

// Wraps bits::INIProfileRead with the library folder last and empty strings for whatever a test
// leaves out.
std::string Read(const std::filesystem::path& lib, std::string key, std::string def = {},
                 std::string section = {}, std::string file = {}) {
  return bits::INIProfileRead(key, def, section, file, lib);
}

// With no section or file, the VELKOR section of VELKOR.lng in the library folder is read. Section
// and key match in any case, an empty value counts as absent, spaces around a value are trimmed,
// values are cut to 127 characters, and a missing file gives the default without a message box.
TEST(INIProfileReadTest, ValuesDefaultsAndTheLibrarysOwnFile) {
  vk_test::TempDir dir;
  dir.Write("VELKOR.lng", "[VELKOR]\r\nTitre=Bonjour\r\nVide=\r\n");
  const std::string longValue(200, 'x');
  const std::filesystem::path other =
      dir.Write("other.ini", "[Form1]\nLabel1 = Texte \nLong=" + longValue + "\n");
  platform::ScopedScriptedMessageBoxes boxes;
  EXPECT_EQ(Read(dir.path(), "Titre"), "Bonjour");
  EXPECT_EQ(Read(dir.path(), "titre", "", "velkor"), "Bonjour");
  EXPECT_EQ(Read(dir.path(), "Absent"), "");
  EXPECT_EQ(Read(dir.path(), "Absent", "par défaut"), "par défaut");
  EXPECT_EQ(Read(dir.path(), "Vide", "défaut"), "défaut");
  EXPECT_EQ(Read(dir.path(), "Label1", "", "Form1", other.string()), "Texte");
  EXPECT_EQ(Read(dir.path(), "Long", "", "Form1", other.string()), longValue.substr(0, 127));
  EXPECT_EQ(Read(dir.path(), "Label1", "d", "Form1", (dir.path() / "none.ini").string()), "d");
  EXPECT_TRUE(boxes->shown().empty());
}

// A file just under kMaxFileSize is searched to its last line, and a binary file gives the default
// for an absent key, with no message in either case.
TEST(INIProfileReadTest, LargeAndBinaryFilesGiveAResult) {
  vk_test::TempDir dir;
  std::string big;
  big.reserve(platform::profile::kMaxFileSize);
  while (big.size() < platform::profile::kMaxFileSize - 100) {
    big += "Cle" + std::to_string(big.size()) + "=valeur\r\n";
  }
  const std::string bigFile =
      dir.Write("big.lng", "[VELKOR]\r\n" + big + "Fin=trouve\r\n").string();
  std::string binary;
  for (int i = 0; i < 1 << 16; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  const std::string binaryFile = dir.Write("binary.lng", binary + "\n[S]\nK=v\n").string();
  platform::ScopedScriptedMessageBoxes boxes;
  EXPECT_EQ(Read(dir.path(), "Fin", "", "VELKOR", bigFile), "trouve");
  EXPECT_EQ(Read(dir.path(), "Absent", "d", "VELKOR", bigFile), "d");
  EXPECT_EQ(Read(dir.path(), "Absent", "d", "S", binaryFile), "d");
  EXPECT_TRUE(boxes->shown().empty());

  // Beyond the limit the file reads as missing, told once in one message.
  const std::string tooBig =
      dir.Write("toobig.lng", "[VELKOR]\r\n" + big + std::string(200, ';') + "\r\nFin=trouve\r\n")
          .string();
  EXPECT_EQ(Read(dir.path(), "Fin", "absent", "VELKOR", tooBig), "absent");
  EXPECT_EQ(Read(dir.path(), "Fin", "absent", "VELKOR", tooBig), "absent");
  ASSERT_EQ(boxes->shown().size(), 1u);
  // The single message names the oversized file by its full path.
  EXPECT_NE(boxes->shown()[0].text.find(tooBig), std::string::npos);
}

class LanguageFiles : public ::testing::Test {
 protected:
  // "**" in a text marks where the inserted text goes; ANGLAIS.lng has no AskFor section.
  void SetUp() override {
    dir.Write("lang/Francais.lng", "[Messages]\r\n29=Sortie **utilisée\r\n[AskFor]\r\n3=Sûr ?\r\n");
    dir.Write("lang/ANGLAIS.lng", "[Messages]\r\n29=Output ** in use\r\n");
  }
  vk_test::TempDir dir;
  platform::ScopedScriptedMessageBoxes boxes;
};

// Language 1 or "1" picks ANGLAIS, and 0 or "Francais" picks Francais. "**" becomes a space
// followed by the inserted text, or a lone space when none is given. An unknown language or a
// number with no text shows "0". Every box has the VELKOR title, an OK button and the information
// icon.
TEST_F(LanguageFiles, MessageboxShowsTheNumberedTextOfTheLanguage) {
  struct Row {
    std::int16_t mode;
    Variant language, inserted;
    std::string text;
  };
  const std::vector<Row> rows = {
      {29, 1, Variant::Missing(), "Output   in use"},
      {29, "1", "X1", "Output  X1 in use"},
      {29, 0, Variant::Missing(), "Sortie  utilisée"},
      {29, "Francais", "A", "Sortie  Autilisée"},
      {29, 5, "A", "0"},
      {12, 0, Variant::Missing(), "0"},
  };
  for (const Row& row : rows) {
    std::int16_t mode = row.mode;
    Variant language = row.language, inserted = row.inserted;
    bits::Messagebox(mode, language, inserted, dir.path());
    ASSERT_FALSE(boxes->shown().empty());
    const platform::ShownMessageBox& shown = boxes->shown().back();
    EXPECT_EQ(shown.text, row.text);
    EXPECT_EQ(shown.title, "VELKOR");
    EXPECT_EQ(shown.buttons, platform::Buttons::Ok);
    EXPECT_EQ(shown.icon, platform::Icon::Information);
  }
}

TEST_F(LanguageFiles, AskforReturnsTheButtonChosen) {
  // Answers are queued No then Yes, so askfor returns 7 and then 6.
  boxes->QueueAnswer(platform::Answer::No);
  boxes->QueueAnswer(platform::Answer::Yes);
  std::int16_t mode = 3;
  Variant language = 0;
  EXPECT_EQ(bits::askfor(mode, language, dir.path()).toInt32(), 7);
  EXPECT_EQ(bits::askfor(mode, language, dir.path()).toInt32(), 6);
  ASSERT_EQ(boxes->shown().size(), 2u);
  EXPECT_EQ(boxes->shown()[0].text, "Sûr ?");
  EXPECT_EQ(boxes->shown()[0].title, "ATTENTION");
  EXPECT_EQ(boxes->shown()[0].buttons, platform::Buttons::YesNo);
}

struct CompactRow {
  std::string input;
  std::string output;
  std::int32_t total;
};

// Consecutive lines with the same text before "*" merge into one line that keeps the last line of
// the run behind its count and a dash. Output lines end in CRLF, a last line without a newline
// still counts, and the total is the number of input lines.
TEST(CompactRsTest, RunsOfEqualKeysBecomeOneCountedLine) {
  // The last line is a record like the others.
  const std::vector<CompactRow> rows = {
      {"K;1*a\r\nK;1*b\r\nL;2*c\r\nlast;x*y\r\n", "2-K;1*b\r\n1-L;2*c\r\n1-last;x*y\r\n", 4},
      {"K;1*a\nK;1*b\nK;1*c\nK;1*d\n", "4-K;1*d\r\n", 4},
      {"K;1*a\r\n", "1-K;1*a\r\n", 1},
      {"K;1*a\nK;1*b", "2-K;1*b\r\n", 2},
      {"A;1*x\nB;1*x\nA;1*y\nz;*\n", "1-A;1*x\r\n1-B;1*x\r\n1-A;1*y\r\n1-z;*\r\n", 4},
  };
  for (const CompactRow& row : rows) {
    SCOPED_TRACE(row.input);
    vk_test::TempDir dir;
    dir.Write("DECOUPE.TXT", row.input);
    // The total starts as text to show that the count overwrites it whatever its type.
    Variant total = "untouched";
    Variant path = dir.path().string();
    bits::Compact_rs(total, path);
    EXPECT_EQ(dir.Read("DECOUPE.DPC"), row.output);
    EXPECT_EQ(total.toInt32(), row.total);
    // A successful run deletes DECOUPE.TXT.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DECOUPE.TXT"));
  }
}

// In each failing row, both the input and the earlier output are left exactly as they were.
TEST(CompactRsTest, FailuresCarryTheErrorAndKeepTheInput) {
  const std::vector<std::pair<std::string, int>> rows = {
      {"K1*a\nK;1*b\nlast;*\n", platform::err::InvalidCall},   // no ";"
      {"K;1a\nK;1*b\nlast;*\n", platform::err::InvalidCall},   // no "*"
      {"K*1;a\nK;1*b\nlast;*\n", platform::err::InvalidCall},  // "*" before ";"
      {"K;1*a\nK;1*b\nlast\n", platform::err::InvalidCall},    // the last line too
      {"", platform::err::InputPastEnd},
  };
  for (const auto& [input, error] : rows) {
    SCOPED_TRACE(input);
    vk_test::TempDir dir;
    dir.Write("DECOUPE.TXT", input);
    dir.Write("DECOUPE.DPC", "previous output");
    Variant total, path = dir.path().string();
    EXPECT_EQ(ErrorOf([&] { bits::Compact_rs(total, path); }), error);
    EXPECT_EQ(dir.Read("DECOUPE.TXT"), input);
    EXPECT_EQ(dir.Read("DECOUPE.DPC"), "previous output");
  }
  vk_test::TempDir empty;
  Variant total, path = empty.path().string();
  EXPECT_EQ(ErrorOf([&] { bits::Compact_rs(total, path); }), platform::err::FileNotFound);
}

// A FIFO named DECOUPE.TXT must fail with FileNotFound within five seconds instead of blocking
// until a writer opens it.
TEST(CompactRsTest, AFifoInPlaceOfTheInputIsNotWaitedFor) {
  vk_test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "DECOUPE.TXT").c_str(), 0600), 0);
  const std::string folder = dir.path().string();
  const auto error = vk_test::ResultWithin(std::chrono::seconds(5), [folder] {
    Variant total, path = folder;
    return ErrorOf([&] { bits::Compact_rs(total, path); });
  });
  ASSERT_TRUE(error.has_value()) << "Compact_rs waited for a writer";
  EXPECT_EQ(*error, platform::err::FileNotFound);
}

// A dot in the folder name must not change where the output goes: DECOUPE.DPC is written into the
// same "v1.2" folder as the input.
TEST(CompactRsTest, TheOutputStaysBesideTheInputWhateverDotsTheFolderHolds) {
  vk_test::TempDir dir;
  dir.Write("v1.2/DECOUPE.TXT", "K;1*a\nend;*\n");
  Variant total, path = (dir.path() / "v1.2").string();
  bits::Compact_rs(total, path);
  EXPECT_EQ(dir.Read("v1.2/DECOUPE.DPC"), "1-K;1*a\r\n1-end;*\r\n");
}

}  // namespace
