// The widget-free rules of the window.
#include <gtest/gtest.h>

#include "platform/numtext.h"
#include "ui/field_rules.h"
#include "ui/pin_rules.h"
#include "vk_test/scoped_settings.h"

namespace {

// Each case here runs with ',' as the decimal separator, held by this member for the test's
// lifetime.
class RulesTest : public ::testing::Test {
 protected:
  vk_test::ScopedDecimalSeparator separator_{','};
};

// Blank text counts as not out of range; "1" and "9" pass, while "0", "10", negatives, non-numbers
// and "9.5" fail.
TEST_F(RulesTest, PinOutOfRange) {
  const struct {
    const char* text;
    bool out;
  } cases[] = {{"", false},  {"  ", false}, {"0", true},   {"-3", true}, {"abc", true},
               {"1", false}, {"9", false},  {"9.5", true}, {"10", true}};
  for (const auto& c : cases) EXPECT_EQ(ui::PinOutOfRange(c.text), c.out) << c.text;
}

// Entries "0" never conflict: indexes 0 and 7 share "2" and conflict, index 1 is "0", index 4's
// "6" appears once.
TEST_F(RulesTest, UnassignedPinsConflictWithNothing) {
  ui::PinTexts texts = {"2", "0", "4", "0", "6", "7", "8", "2"};
  EXPECT_TRUE(ui::PinUsedElsewhere(texts, 0));
  EXPECT_TRUE(ui::PinUsedElsewhere(texts, 7));
  EXPECT_FALSE(ui::PinUsedElsewhere(texts, 1));
  EXPECT_FALSE(ui::PinUsedElsewhere(texts, 4));
}

TEST_F(RulesTest, PinListTextUsesTheLocaleSeparator) {
  // A point is read as the decimal mark and shown with the locale's comma, while a comma in the
  // input ends the number, so "2,5" gives "2".
  EXPECT_EQ(ui::PinListText("2.5"), "2,5");
  EXPECT_EQ(ui::PinListText("2,5"), "2");
}

TEST_F(RulesTest, SidePinNumberRoundsHalvesToEven) {
  // 16.5 rounds to 16 and 17.5 to 18; a non-number or a value too large for an int gives 0.
  EXPECT_EQ(ui::SidePinNumber("16.5"), 16);
  EXPECT_EQ(ui::SidePinNumber("17.5"), 18);
  EXPECT_EQ(ui::SidePinNumber("x"), 0);
  EXPECT_EQ(ui::SidePinNumber("1e12"), 0);
}

TEST_F(RulesTest, Pourcentage) {
  const struct {
    int value, maximum, percent;
  } cases[] = {{1, 100, 1},     {50, 100, 50}, {1, 250, 0},  {249, 250, 99},
               {250, 250, 100}, {5, 0, 0},     {-1, 100, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::Pourcentage(c.value, c.maximum), c.percent) << c.value << "/" << c.maximum;
  }
}

TEST_F(RulesTest, TidyDimension) {
  const struct {
    const char* text;
    bool clamp;
    const char* tidy;
  } cases[] = {{"", true, "30"},
               {"", false, "30"},
               {"2000", true, "1500"},
               {"2000", false, "2000"},
               {"10", true, "30"},
               {"0500", false, "500"},
               {"12,5", false, "12,5"},
               {"7.5abc", false, "7,5"},
               // Pasted without a leading number: as empty.
               {"abc", false, "30"},
               {"-", true, "30"},
               {"\n", false, "30"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::TidyDimension(c.text, c.clamp).text, c.tidy) << c.text;
  }
}

// What the record and the model take while a field shows a number still
// being typed, and which texts the field's own minimum raises.
TEST_F(RulesTest, TidyDimensionHoldsTheValueWithinTheFieldsRange) {
  const struct {
    const char* text;
    bool clamp;
    double value;
    bool belowMinimum;
  } cases[] = {{"1", true, 30, true},       {"12", false, 30, true},   {"", false, 30, true},
               {"abc", true, 30, true},     {"120", true, 120, false}, {"2000", false, 1500, false},
               {"2000", true, 1500, false}, {"30", false, 30, false},  {"29,5", false, 30, true},
               {"0500", false, 500, false}};
  for (const auto& c : cases) {
    const ui::Dimension tidy = ui::TidyDimension(c.text, c.clamp);
    EXPECT_DOUBLE_EQ(tidy.value, c.value) << c.text;
    EXPECT_EQ(tidy.belowMinimum, c.belowMinimum) << c.text;
  }
}

TEST_F(RulesTest, StepAndMillimetreTidies) {
  // Empty integer text gives "0"; the decimal tidy reads a comma or a point, stops at junk and
  // gives 0 for empty text.
  EXPECT_EQ(ui::IntegerTidy(""), "0");
  EXPECT_EQ(ui::IntegerTidy("0200"), "200");
  EXPECT_DOUBLE_EQ(ui::DecimalTidy("0,0125"), 0.0125);
  EXPECT_DOUBLE_EQ(ui::DecimalTidy("0.5abc"), 0.5);
  EXPECT_DOUBLE_EQ(ui::DecimalTidy(""), 0);
}

TEST_F(RulesTest, BoxesWithoutATidyOfTheirOwnTidyOnlyPastedText) {
  const struct {
    const char* text;
    std::optional<std::string> tidy;
  } cases[] = {{"10", std::nullopt},
               {"6,5", std::nullopt},
               {"", std::nullopt},
               {"12abc", "12"},
               {"abc", "0"},
               {"0.5x", "0,5"},
               {"99999999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ui::PastedTextTidy(c.text), c.tidy) << c.text;
}

}  // namespace
