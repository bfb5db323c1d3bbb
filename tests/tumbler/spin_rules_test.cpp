// The spin control's value rules and layout, without a widget.
#include <gtest/gtest.h>

#include "platform/numtext.h"
#include "tumbler/layout.h"
#include "tumbler/spin_rules.h"

namespace {

using tumbler::KeyVerdict;

// FilterKey says whether a key is delivered and may give a text to put in its place. Digits pass
// on "1", on the empty text and on "99", but not on "100", which already equals max. Key 8 is
// backspace: on "250", which is above max, it is refused and the text is rewritten to the max,
// "100", while a digit there is simply refused.
TEST(SpinRulesTest, TheKeyFilterTakesDigitsUpToMaxAndBackspace) {
  const struct {
    int key;
    const char* text;
    int max;
    bool deliver;
    std::optional<std::string> rewrite;
  } rows[] = {
      {'7', "1", 100, true, std::nullopt},    {'7', "", 100, true, std::nullopt},
      {8, "12", 100, true, std::nullopt},     {'a', "1", 100, false, std::nullopt},
      {'-', "1", 100, false, std::nullopt},   {',', "1", 100, false, std::nullopt},
      {'0', "100", 100, false, std::nullopt}, {'0', "99", 100, true, std::nullopt},
      {8, "250", 100, false, "100"},          {'5', "250", 100, false, std::nullopt},
  };
  for (const auto& row : rows) {
    const KeyVerdict verdict = tumbler::FilterKey(row.key, row.text, row.max);
    EXPECT_EQ(verdict.deliver, row.deliver) << row.key << " on " << row.text;
    EXPECT_EQ(verdict.rewrite, row.rewrite) << row.key << " on " << row.text;
  }
}

// ClickUp stops at max and ClickDown at min, with nullopt meaning nothing changes. An empty text
// never steps. The text "abc" counts as 0, so an up click gives "1".
TEST(SpinRulesTest, ClicksStepBy1AndTheDownArrowNeverGoesBelow0) {
  const struct {
    bool up;
    const char* text;
    int min, max;
    std::optional<std::string> after;
  } rows[] = {
      {true, "5", 0, 100, "6"},           {true, "100", 0, 100, std::nullopt},
      {true, "", 0, 100, std::nullopt},   {false, "1", 0, 100, "0"},
      {false, "0", 0, 100, std::nullopt}, {false, "5", 5, 100, std::nullopt},
      {false, "", 0, 100, std::nullopt},  {true, "abc", 0, 100, "1"},
  };
  for (const auto& row : rows) {
    const auto after =
        row.up ? tumbler::ClickUp(row.text, row.max) : tumbler::ClickDown(row.text, row.min);
    EXPECT_EQ(after, row.after) << (row.up ? "up " : "down ") << row.text;
  }
}

// RepeatTick gives the next value toward the bound. It returns nullopt once the bound is reached
// or when the text is empty, which is the signal to stop repeating.
TEST(SpinRulesTest, ARepeatTickStopsAtTheBound) {
  EXPECT_EQ(tumbler::RepeatTick("99", true, 0, 100), "100");
  EXPECT_EQ(tumbler::RepeatTick("100", true, 0, 100), std::nullopt);
  EXPECT_EQ(tumbler::RepeatTick("6", false, 5, 100), "5");
  EXPECT_EQ(tumbler::RepeatTick("5", false, 5, 100), std::nullopt);
  EXPECT_EQ(tumbler::RepeatTick("", true, 0, 100), std::nullopt);
}

// IsNumeric follows the separator in force. With a comma, "-3,5" is a number while "3.5" is not.
// The empty text is never numeric.
TEST(SpinRulesTest, OnlyANumberInTheUsersFormatIsNumeric) {
  platform::SetDecimalSeparator(',');
  EXPECT_TRUE(tumbler::IsNumeric("12"));
  EXPECT_TRUE(tumbler::IsNumeric("-3,5"));
  EXPECT_FALSE(tumbler::IsNumeric("3.5"));
  EXPECT_FALSE(tumbler::IsNumeric("douze"));
  EXPECT_FALSE(tumbler::IsNumeric(""));
  // The separator is put back so the tests that follow in the process see the default.
  platform::ResetDecimalSeparator();
}

// The first layout at the design width gives a frame 375 twips tall. Each later layout at 2000
// twips gives 330, repeated twice to show it stays there. The up arrow then sits 30 twips right of
// the text field, which is 2000 - 345 twips wide.
TEST(TumblerLayoutTest, TheFirstLayoutIs90TwipsTallerThenTheFrameSettlesAt330) {
  tumbler::Parts parts;
  parts = tumbler::LayOut(parts, tumbler::kDesignWidth);
  EXPECT_EQ(parts.frame, (tumbler::TwipRect{0, 0, 3555, 375}));
  EXPECT_EQ(parts.controlHeight, 375);
  EXPECT_EQ(parts.text, (tumbler::TwipRect{40, 40, 3555 - 345, 240}));
  EXPECT_EQ(parts.up, (tumbler::TwipRect{40 + 3210 + 30, 40, 225, 120}));
  EXPECT_EQ(parts.down, (tumbler::TwipRect{3280, 160, 225, 120}));
  for (int again = 0; again < 2; ++again) {
    parts = tumbler::LayOut(parts, 2000);
    EXPECT_EQ(parts.frame, (tumbler::TwipRect{0, 0, 2000, 330}));
    EXPECT_EQ(parts.controlHeight, 330);
    EXPECT_EQ(parts.up.left, 40 + (2000 - 345) + 30);
  }
}

}  // namespace
