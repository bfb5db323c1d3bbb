/*
 * These tests cover number parsing and formatting that depend on a process-wide decimal separator.
 * That separator is set through SetDecimalSeparator and returned by ResetDecimalSeparator to what
 * the environment gives. Strict whole-text reading follows the separator, while leading-number
 * reading always takes '.'. A field value tries the strict reading first and falls back to the
 * leading number. Shortest, signed and fixed-decimal formatting and half-to-even rounding into 16-
 * and 32-bit integers are checked by tables. Each fixture pins the separator on setup and resets
 * it on teardown, so no test depends on the order tests run in.
 */
#include "platform/numtext.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using platform::DecimalSeparator;
using platform::ResetDecimalSeparator;
using platform::SetDecimalSeparator;

// NaN never compares equal, so the rounding test checks NaN rows with isnan instead of EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each test starts from a known separator and leaves none behind.
class NumText : public ::testing::Test {
 protected:
  // Pins '.' so that rows that set no separator do not depend on the environment the tests run in.
  void SetUp() override { SetDecimalSeparator('.'); }
  void TearDown() override { ResetDecimalSeparator(); }
};

// value is nullopt when the text must be rejected. FieldValueRows reuses this row and dereferences
// value, so its rows always set one.
struct StrictRow {
  const char* text;
  char separator;
  std::optional<double> value;
};

class StrictNumberRows : public NumText, public ::testing::WithParamInterface<StrictRow> {};

// Accepted: surrounding blanks or tabs, one sign, an exponent and leading zeros. Rejected: empty
// or blank text, inner spaces, a second point, the other locale's separator, hex, "&H", inf, nan
// and 1e400, which overflows.
TEST_P(StrictNumberRows, ReadsWholeText) {
  const StrictRow& row = GetParam();
  SetDecimalSeparator(row.separator);
  EXPECT_EQ(platform::StrictNumber(row.text), row.value) << '"' << row.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StrictNumberRows,
    ::testing::Values(StrictRow{"1.5", '.', 1.5}, StrictRow{" -2 ", '.', -2.0},
                      StrictRow{"+3", '.', 3.0}, StrictRow{"\t7\t", '.', 7.0},
                      StrictRow{"1e3", '.', 1000.0}, StrictRow{"1E-2", '.', 0.01},
                      StrictRow{"2.5e+1", '.', 25.0}, StrictRow{".5", '.', 0.5},
                      StrictRow{"5.", '.', 5.0}, StrictRow{"007", '.', 7.0},
                      StrictRow{"", '.', std::nullopt}, StrictRow{"  ", '.', std::nullopt},
                      StrictRow{"abc", '.', std::nullopt}, StrictRow{"1,5", '.', std::nullopt},
                      StrictRow{"1.5x", '.', std::nullopt}, StrictRow{"1 000", '.', std::nullopt},
                      StrictRow{"1.2.3", '.', std::nullopt}, StrictRow{"e5", '.', std::nullopt},
                      StrictRow{"1e", '.', std::nullopt}, StrictRow{"--1", '.', std::nullopt},
                      StrictRow{"- 1", '.', std::nullopt}, StrictRow{"-", '.', std::nullopt},
                      StrictRow{".", '.', std::nullopt}, StrictRow{"0x10", '.', std::nullopt},
                      StrictRow{"inf", '.', std::nullopt}, StrictRow{"nan", '.', std::nullopt},
                      StrictRow{"1e400", '.', std::nullopt}, StrictRow{"&H10", '.', std::nullopt},
                      StrictRow{"1,5", ',', 1.5}, StrictRow{"-0,01", ',', -0.01},
                      StrictRow{"1.5", ',', std::nullopt}, StrictRow{"250", ',', 250.0}));

struct ValRow {
  const char* text;
  double value;
};

class ValRows : public NumText, public ::testing::WithParamInterface<ValRow> {};

// Each row runs under '.' and then under ',' with the same expectation, so Val always takes '.'.
// Per the rows: blanks, tabs and newlines are skipped anywhere but "\r" is not; reading stops at
// the first other character; D marks an exponent like E; an unfinished exponent is ignored; 1e400
// gives 0.
TEST_P(ValRows, ReadsLeadingNumber) {
  EXPECT_EQ(platform::Val(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
  SetDecimalSeparator(',');
  EXPECT_EQ(platform::Val(GetParam().text), GetParam().value) << "locale must not matter";
}

// "&H" and "&O" read hex and octal. Four hex digits act as signed 16-bit ("&HFFFF" is -1, "&H8000"
// is -32768), and eight act as signed 32-bit. "&H10000" gives 65536, and "&H1FFFFFFFF", beyond 32
// bits, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValRows,
    ::testing::Values(ValRow{"", 0}, ValRow{"12", 12}, ValRow{" 1 2 3", 123},
                      ValRow{"1\t2\n3", 123}, ValRow{"12abc", 12}, ValRow{"abc", 0},
                      ValRow{"1.5.3", 1.5}, ValRow{"1,5", 1}, ValRow{"-3.25", -3.25},
                      ValRow{"- 3", -3}, ValRow{"+4", 4}, ValRow{".5", 0.5}, ValRow{"-.5", -0.5},
                      ValRow{"1e3", 1000}, ValRow{"1 E 3", 1000}, ValRow{"1D2", 100},
                      ValRow{"1e", 1}, ValRow{"1e+", 1}, ValRow{"2E-2x", 0.02}, ValRow{"\r5", 0},
                      ValRow{"-", 0}, ValRow{"&HFF", 255}, ValRow{"&hff", 255},
                      ValRow{"&HFFFF", -1}, ValRow{"&H8000", -32768}, ValRow{"&H10000", 65536},
                      ValRow{"&HFFFFFFFF", -1}, ValRow{"&O17", 15}, ValRow{"&H1FFFFFFFF", 0},
                      ValRow{"&", 0}, ValRow{"1e400", 0}, ValRow{"True", 0}));

// A field's number: the locale's reading wins, the leading number stands in.
class FieldValueRows : public NumText, public ::testing::WithParamInterface<StrictRow> {};

// When the strict reading fails, the leading number stands in. "2.5" under ',' is read by Val as
// 2.5, "2,5" under '.' stops at the comma to give 2, and "12,5mm" gives 12.
TEST_P(FieldValueRows, StrictElseLeadingNumber) {
  SetDecimalSeparator(GetParam().separator);
  EXPECT_EQ(platform::FieldValue(GetParam().text), *GetParam().value)
      << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldValueRows,
                         ::testing::Values(StrictRow{"2,5", ',', 2.5}, StrictRow{"2.5", ',', 2.5},
                                           StrictRow{"2,5", '.', 2.0},
                                           StrictRow{"12,5mm", ',', 12.0},
                                           StrictRow{" 1e3 ", '.', 1000.0}, StrictRow{"", ',', 0.0},
                                           StrictRow{"abc", '.', 0.0},
                                           StrictRow{"&H10", '.', 16.0}));

struct TextRow {
  double value;
  const char* point;  // with '.' as separator
  const char* comma;  // with ','
};

class NumberTextRows : public NumText, public ::testing::WithParamInterface<TextRow> {};

TEST_P(NumberTextRows, ShortestFormInLocale) {
  EXPECT_EQ(platform::NumberText(GetParam().value), GetParam().point);
  SetDecimalSeparator(',');
  EXPECT_EQ(platform::NumberText(GetParam().value), GetParam().comma);
}

// At most 15 significant digits are kept, so 0.1 + 0.2 prints "0.3". The exponent form starts at
// 1e15 and below 1e-4, with at least two exponent digits ("1E-05"). Negative zero prints "0".
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberTextRows,
    ::testing::Values(TextRow{0, "0", "0"}, TextRow{-0.0, "0", "0"}, TextRow{1, "1", "1"},
                      TextRow{250, "250", "250"}, TextRow{-2.5, "-2.5", "-2,5"},
                      TextRow{0.01, "0.01", "0,01"}, TextRow{0.1 + 0.2, "0.3", "0,3"},
                      TextRow{1.0 / 3, "0.333333333333333", "0,333333333333333"},
                      TextRow{2.0 / 3, "0.666666666666667", "0,666666666666667"},
                      TextRow{1e14, "100000000000000", "100000000000000"},
                      TextRow{1e15, "1E+15", "1E+15"},
                      TextRow{123456789012345678.0, "1.23456789012346E+17", "1,23456789012346E+17"},
                      TextRow{1e-4, "0.0001", "0,0001"}, TextRow{1e-5, "1E-05", "1E-05"},
                      TextRow{-1.5e-7, "-1.5E-07", "-1,5E-07"}, TextRow{1e100, "1E+100", "1E+100"},
                      TextRow{1.4286, "1.4286", "1,4286"}));

// The separator is set to ',', yet every result uses '.'. Non-negative values, negative zero
// included, get a leading space where the minus sign would go.
TEST_F(NumText, StrTextHasSignPlaceAndPoint) {
  SetDecimalSeparator(',');
  EXPECT_EQ(platform::StrText(1), " 1");
  EXPECT_EQ(platform::StrText(0), " 0");
  EXPECT_EQ(platform::StrText(-0.0), " 0");
  EXPECT_EQ(platform::StrText(-1), "-1");
  EXPECT_EQ(platform::StrText(2.5), " 2.5");
  EXPECT_EQ(platform::StrText(-0.25), "-0.25");
  EXPECT_EQ(platform::StrText(1e15), " 1E+15");
}

struct FixedRow {
  double value;
  int decimals;
  const char* text;
};

class FixedTextRows : public NumText, public ::testing::WithParamInterface<FixedRow> {};

// Halves go away from zero on the decimal text of the value: 1.005 is the
// text "1.005" and gives "1.01", although the double lies just below it.
TEST_P(FixedTextRows, RoundsDecimalValue) {
  EXPECT_EQ(platform::FixedText(GetParam().value, GetParam().decimals), GetParam().text);
}

// -0.001 gives "0.00" with no minus sign, while -0.005 rounds away to "-0.01". 999.995 carries
// into "1000.00", -1 decimals behaves like 0, and 1e15 is written out in full rather than with an
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Rows, FixedTextRows,
    ::testing::Values(FixedRow{1.2, 2, "1.20"}, FixedRow{0, 2, "0.00"}, FixedRow{1.005, 2, "1.01"},
                      FixedRow{2.675, 2, "2.68"}, FixedRow{-1.005, 2, "-1.01"},
                      FixedRow{0.125, 2, "0.13"}, FixedRow{0.005, 2, "0.01"},
                      FixedRow{0.004999, 2, "0.00"}, FixedRow{-0.001, 2, "0.00"},
                      FixedRow{-0.005, 2, "-0.01"}, FixedRow{999.995, 2, "1000.00"},
                      FixedRow{500.01, 2, "500.01"}, FixedRow{-500.01, 2, "-500.01"},
                      FixedRow{1e-10, 2, "0.00"}, FixedRow{2.5, 0, "3"}, FixedRow{-2.5, 0, "-3"},
                      FixedRow{0.5, 0, "1"}, FixedRow{0.4, 0, "0"}, FixedRow{123, 0, "123"},
                      FixedRow{1.5, -1, "2"}, FixedRow{0.1, 4, "0.1000"},
                      FixedRow{1e15, 2, "1000000000000000.00"},
                      FixedRow{123456.789, 1, "123456.8"}));

// With 0 decimals no separator appears at all, whichever separator is set.
TEST_F(NumText, FixedTextUsesLocaleSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(platform::FixedText(1.2, 2), "1,20");
  EXPECT_EQ(platform::FixedText(-3.14159, 3), "-3,142");
  EXPECT_EQ(platform::FixedText(7, 0), "7");
}

// An integer field is nullopt when the rounded value does not fit that type.
struct RoundRow {
  double value;
  double rounded;
  std::optional<std::int16_t> int16;
  std::optional<std::int32_t> int32;
};

class RoundRows : public NumText, public ::testing::WithParamInterface<RoundRow> {};

// Ties go to the even neighbour: 2.5 gives 2 and -1.5 gives -2. The range is checked after
// rounding: 32767.5 becomes 32768 and leaves int16, while -2147483648.5 becomes INT32_MIN and
// still fits int32. NaN fits neither type.
TEST_P(RoundRows, HalvesToEven) {
  const RoundRow& row = GetParam();
  if (std::isnan(row.rounded)) {
    EXPECT_TRUE(std::isnan(platform::RoundHalfEven(row.value)));
  } else {
    EXPECT_EQ(platform::RoundHalfEven(row.value), row.rounded) << row.value;
  }
  EXPECT_EQ(platform::ToInt16(row.value), row.int16) << row.value;
  EXPECT_EQ(platform::ToInt32(row.value), row.int32) << row.value;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RoundRows,
    ::testing::Values(RoundRow{0.5, 0, 0, 0}, RoundRow{1.5, 2, 2, 2}, RoundRow{2.5, 2, 2, 2},
                      RoundRow{-0.5, 0, 0, 0}, RoundRow{-1.5, -2, -2, -2},
                      RoundRow{-2.5, -2, -2, -2}, RoundRow{2.4999, 2, 2, 2},
                      RoundRow{2.5000001, 3, 3, 3}, RoundRow{0.49999999999999994, 0, 0, 0},
                      RoundRow{32767.4, 32767, 32767, 32767},
                      RoundRow{32767.5, 32768, std::nullopt, 32768},
                      RoundRow{-32768.5, -32768, -32768, -32768},
                      RoundRow{-32769, -32769, std::nullopt, -32769},
                      RoundRow{2147483647.5, 2147483648.0, std::nullopt, std::nullopt},
                      RoundRow{-2147483648.5, -2147483648.0, std::nullopt, INT32_MIN},
                      RoundRow{1e300, 1e300, std::nullopt, std::nullopt},
                      RoundRow{kNaN, kNaN, std::nullopt, std::nullopt}));

// The separator comes from LC_ALL, then LC_NUMERIC, then LANG; a locale the
// system has not installed is still known by its language.
class LocaleSeparator : public ::testing::Test {
 protected:
  // Records each variable, or nullopt when it is unset, so that TearDown can restore set values
  // and unset the others.
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = ::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
    // Resetting after the restore makes the separator follow the restored environment, not the
    // last test's values.
    ResetDecimalSeparator();
  }
  // A nullptr argument unsets its variable, then the reset makes DecimalSeparator read the new
  // environment.
  static char SeparatorWith(const char* all, const char* numeric, const char* lang) {
    const char* values[] = {all, numeric, lang};
    for (std::size_t i = 0; i < 3; ++i) {
      if (values[i]) {
        ::setenv(kVariables[i], values[i], 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
    ResetDecimalSeparator();
    return DecimalSeparator();
  }
  // The order must match the arguments of SeparatorWith, which index this array.
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

// The first non-empty variable wins: "C" in LC_ALL beats a French LANG, and an empty LC_ALL falls
// through to LC_NUMERIC. The country also counts: es_ES gives ',' but es_MX gives '.', and
// de_DE@euro gives ',' but de_CH gives '.'.
TEST_F(LocaleSeparator, FollowsEnvironment) {
  EXPECT_EQ(SeparatorWith(nullptr, nullptr, nullptr), '.');
  EXPECT_EQ(SeparatorWith("C", nullptr, "fr_FR.UTF-8"), '.');
  EXPECT_EQ(SeparatorWith("POSIX", nullptr, nullptr), '.');
  EXPECT_EQ(SeparatorWith("C.UTF-8", nullptr, nullptr), '.');
  EXPECT_EQ(SeparatorWith("fr_FR.UTF-8", nullptr, nullptr), ',');
  EXPECT_EQ(SeparatorWith("", "fr_FR.UTF-8", "en_US.UTF-8"), ',');
  EXPECT_EQ(SeparatorWith("", "", "de_DE@euro"), ',');
  EXPECT_EQ(SeparatorWith(nullptr, nullptr, "es_ES"), ',');
  EXPECT_EQ(SeparatorWith(nullptr, nullptr, "es_MX.UTF-8"), '.');
  EXPECT_EQ(SeparatorWith(nullptr, nullptr, "de_CH.UTF-8"), '.');
  EXPECT_EQ(SeparatorWith("en_US.UTF-8", "fr_FR.UTF-8", nullptr), '.');
  EXPECT_EQ(SeparatorWith(nullptr, nullptr, "en_GB.UTF-8"), '.');
}

// SetDecimalSeparator overrides the French environment for NumberText too, and only
// ResetDecimalSeparator brings back ','.
TEST_F(LocaleSeparator, OverrideWinsUntilReset) {
  SeparatorWith("fr_FR.UTF-8", nullptr, nullptr);
  SetDecimalSeparator('.');
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(platform::NumberText(0.5), "0.5");
  ResetDecimalSeparator();
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(platform::NumberText(0.5), "0,5");
}

}  // namespace
