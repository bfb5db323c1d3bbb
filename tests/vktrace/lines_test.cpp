// The lines vktrace reads a trace with: derived from a configuration as the
// program derives them, loaded without touching the user's file; and the
// trace formats it knows.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine_lines.h"
#include "platform/component.h"
#include "platform/numtext.h"
#include "platform/profile.h"
#include "trace_formats.h"
#include "vk_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vk_test::TempDir;

class Lines : public ::testing::Test {
 protected:
  // The '.' separator lets the "0.25" millimetre values parse, and the component store is the
  // program folder's vkregistry.ini. TearDown puts the separator back.
  void SetUp() override {
    platform::SetDecimalSeparator('.');
    platform::com::SetStorePath(fs::path(VK_PROGRAM_DIR) / "vkregistry.ini");
  }
  void TearDown() override { platform::ResetDecimalSeparator(); }

  // A complete configuration: X1 2/3, X2 4/5, Y1 6/7, Y2 8/9.
  void WriteIni(const fs::path& file, const std::string& mm = "0.25") {
    // Each direction pin is the step pin plus one, every motor gets the same mm, and Pin_Moteur is
    // not written.
    const std::pair<const char*, const char*> motors[] = {
        {"X1", "2"}, {"X2", "4"}, {"Y1", "6"}, {"Y2", "8"}};
    for (const auto& [name, pin] : motors) {
      const std::string motor = name;
      Put(file, "Avance", motor + "_Avance", pin);
      Put(file, "Avance", motor + "_mm", mm);
      Put(file, "sens", motor + "_Sens", std::to_string(std::stoi(pin) + 1));
    }
    Put(file, "Vitesse", "V_Max", "6");
    Put(file, "Pins", "Pin_Chauffe", "14");
  }
  static void Put(const fs::path& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    // An ASSERT in a helper only leaves the helper, so the test carries on after a failed write.
    ASSERT_TRUE(platform::profile::Put(file, section, key, value));
  }
  TempDir dir;
};

struct LetterRow {
  const char* inversions;  // X1_Inv .. Y2_Inv
  std::string expected;    // per motor: letter with the bit set, letter with it clear
};

class Inversion : public Lines, public ::testing::WithParamInterface<LetterRow> {};

TEST_P(Inversion, SwapsWhichMoveSetsTheDirectionBit) {
  const fs::path ini = dir / "VELKOR.INI";
  WriteIni(ini);
  const char* names[] = {"X1", "X2", "Y1", "Y2"};
  // Character m of the row's string is motor m's _Inv value, in X1, X2, Y1, Y2 order.
  for (int m = 0; m < 4; ++m) {
    Put(ini, "sens", std::string(names[m]) + "_Inv", std::string(1, GetParam().inversions[m]));
  }
  std::string error;
  const auto lines = vktrace::LoadMachineLines(ini, &error);
  ASSERT_TRUE(lines) << error;
  std::string letters;
  // Two letters per motor, in motor order, so each pair of the expected string belongs to one
  // motor.
  for (const auto& motor : lines->motors) {
    letters += motor.letterWhenSet;
    letters += motor.letterWhenClear;
  }
  EXPECT_EQ(letters, GetParam().expected);
}

// Inverting X1 turns its AR into RA, and inverting both Y motors turns each DM into MD.
INSTANTIATE_TEST_SUITE_P(Table, Inversion,
                         ::testing::Values(LetterRow{"0000", "ARARDMDM"},
                                           LetterRow{"1000", "RAARDMDM"},
                                           LetterRow{"0011", "ARARMDMD"}));

TEST_F(Lines, BitsPinsAndMillimetresOfTheConfiguration) {
  const fs::path ini = dir / "VELKOR.INI";
  WriteIni(ini);
  Put(ini, "Port", "LPT", "0");
  std::string error;
  const auto lines = vktrace::LoadMachineLines(ini, &error);
  ASSERT_TRUE(lines) << error;
  // Y1's step pin 6 and direction pin 7 give masks one bit apart, 0x10 and 0x20.
  EXPECT_EQ(lines->base, 632);
  EXPECT_EQ(lines->motors[2].stepPin, 6);
  EXPECT_EQ(lines->motors[2].lines.step, 0x10);
  EXPECT_EQ(lines->motors[2].lines.direction, 0x20);
  EXPECT_DOUBLE_EQ(lines->motors[3].mm, 0.25);
  EXPECT_EQ(lines->heating.pin, 14);
  EXPECT_EQ(lines->heating.mask, 0x02);
  // Enable comes out as pin 17 with mask 0x08, although WriteIni never writes Pin_Moteur, so the
  // value comes from the loader rather than the file.
  EXPECT_EQ(lines->enable.pin, 17);
  EXPECT_EQ(lines->enable.mask, 0x08);
}

struct CardRow {
  const char* x1Inv;
  std::uint8_t x1Step, x1Direction;  // bits of byte 3
  const char* x1Letters;             // with the bit set, with it clear
};

class CardLines : public Lines, public ::testing::WithParamInterface<CardRow> {};

// On the card the motors' bits are its own (step pins 3, 5, 7, 9; direction
// pins 2, 4, 6, 8), an inversion swaps them as the window's refill does, and
// heating and enable are bits of byte 2 (drivers on while set).
TEST_P(CardLines, FollowTheCardsLayout) {
  const fs::path ini = dir / "VELKOR.INI";
  WriteIni(ini);
  // Step pins 3, 5, 7 and 9, each with its direction pin one below.
  const std::pair<const char*, const char*> pins[] = {
      {"X1", "3"}, {"X2", "5"}, {"Y1", "7"}, {"Y2", "9"}};
  for (const auto& [name, step] : pins) {
    Put(ini, "Avance", std::string(name) + "_Avance", step);
    Put(ini, "sens", std::string(name) + "_Sens", std::to_string(std::stoi(step) - 1));
  }
  Put(ini, "sens", "X1_Inv", GetParam().x1Inv);
  std::string error;
  const auto lines = vktrace::LoadMachineLines(ini, &error, vktrace::Medium::Card);
  ASSERT_TRUE(lines) << error;
  EXPECT_EQ(lines->motors[0].lines.step, GetParam().x1Step);
  EXPECT_EQ(lines->motors[0].lines.direction, GetParam().x1Direction);
  EXPECT_EQ(std::string({lines->motors[0].letterWhenSet, lines->motors[0].letterWhenClear}),
            GetParam().x1Letters);
  // Y2, with no inversion, gets step 0x01 and direction 0x02.
  EXPECT_EQ(lines->motors[3].lines.step, 0x01);
  EXPECT_EQ(lines->motors[3].lines.direction, 0x02);
  EXPECT_EQ(lines->heating.mask, 0x90);
  EXPECT_EQ(lines->enable.mask, 0x20);
  EXPECT_FALSE(lines->enable.onWhileClear);
}

// Both rows expect the same bits for X1, so the inversion changes only which letter each state
// prints.
INSTANTIATE_TEST_SUITE_P(Table, CardLines,
                         ::testing::Values(CardRow{"0", 0x40, 0x80, "AR"},
                                           CardRow{"1", 0x40, 0x80, "RA"}));

// The load rewrites [Projet] Machine when it follows a table; a reader must
// take the table's values and leave the file alone.
TEST_F(Lines, FollowsTheTableWithoutWritingTheFile) {
  const fs::path ini = dir / "VELKOR.INI";
  const fs::path table = dir / "MACHINE.TAB";
  WriteIni(ini);
  WriteIni(table, "0.5");
  Put(ini, "Projet", "Machine", table.string());
  // Read-only mode, together with the inode and byte checks below, catches a loader that writes
  // the file in place or replaces it with a new one.
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  const std::string before = vk_test::ReadBytes(ini);
  struct stat was {};
  ASSERT_EQ(::stat(ini.c_str(), &was), 0);

  std::string error;
  const auto lines = vktrace::LoadMachineLines(ini, &error);
  ASSERT_TRUE(lines) << error;
  // 0.5 comes from the table, not from the 0.25 that the configuration itself holds.
  EXPECT_DOUBLE_EQ(lines->motors[0].mm, 0.5);
  struct stat now {};
  ASSERT_EQ(::stat(ini.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(vk_test::ReadBytes(ini), before);
}

struct BadIniRow {
  const char* name;
  std::string content;  // "" = no file; "/" = a folder
  const char* reason;
};

void PrintTo(const BadIniRow& row, std::ostream* out) { *out << row.name; }

class BadIni : public Lines, public ::testing::WithParamInterface<BadIniRow> {};

TEST_P(BadIni, IsRefusedWithAReason) {
  const fs::path ini = dir / "VELKOR.INI";
  // "/" makes a folder in place of the file, "" leaves no file, and anything else is written as
  // the file's bytes.
  if (GetParam().content == "/") {
    fs::create_directory(ini);
  } else if (!GetParam().content.empty()) {
    vk_test::WriteBytes(ini, GetParam().content);
  }
  std::string error;
  EXPECT_FALSE(vktrace::LoadMachineLines(ini, &error).has_value());
  // The message must name the file as well as the reason.
  EXPECT_NE(error.find(ini.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// A file that reads but lacks the pin keys is refused as stopping the load, and so is one of
// foreign bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, BadIni,
    ::testing::Values(BadIniRow{"missing", "", "cannot be read"},
                      BadIniRow{"folder", "/", "cannot be read"},
                      BadIniRow{"no pins", "[Langue]\r\nLangue=0\r\n", "stops loading"},
                      BadIniRow{"foreign bytes", std::string("\x89PNG\r\n\x1a\n", 8),
                                "stops loading"}));

struct FormatRow {
  const char* name;
  std::string content;  // "" = no file; "/" = a folder
  const char* reason;   // "" = recognised as `kind`
  vktrace::TraceKind kind = vktrace::TraceKind::Port;
};

void PrintTo(const FormatRow& row, std::ostream* out) { *out << row.name; }

class Formats : public ::testing::TestWithParam<FormatRow> {};

TEST_P(Formats, RecognisedByTheirFirstBytes) {
  TempDir dir;
  const fs::path file = dir / "trace";
  if (GetParam().content == "/") {
    fs::create_directory(file);
  } else if (GetParam().content != "-") {
    vk_test::WriteBytes(file, GetParam().content);
  }
  std::string error;
  const auto format = vktrace::FormatOf(file, &error);
  // An empty reason means the file must be recognised, with kind as its trace kind.
  if (*GetParam().reason == '\0') {
    ASSERT_TRUE(format) << error;
    EXPECT_EQ(format->kind, GetParam().kind);
  } else {
    EXPECT_FALSE(format);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  }
}

// The 8-byte "VKSIMTRC" alone is still recognised. A foreign file's message must name both leading
// strings the reader looks for.
INSTANTIATE_TEST_SUITE_P(
    Table, Formats,
    ::testing::Values(FormatRow{"port trace", "VKSIMTRC" + std::string(56, '\0'), ""},
                      FormatRow{"port trace cut short", "VKSIMTRC", ""},
                      FormatRow{"card trace", "VKSIMHTR" + std::string(56, '\0'), "",
                                vktrace::TraceKind::Card},
                      FormatRow{"missing", "-", "No such file"}, FormatRow{"empty", "", "empty"},
                      FormatRow{"folder", "/", "folder"},
                      FormatRow{"foreign", "GIF89a and more", "VKSIMTRC"},
                      FormatRow{"foreign, both named", "GIF89a and more", "VKSIMHTR"}));

}  // namespace
