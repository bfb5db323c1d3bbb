// The field's text rules and layout, without a widget.
#include <gtest/gtest.h>

#include "numfield/layout.h"
#include "numfield/text_rules.h"
#include "platform/numtext.h"

namespace {

using numfield::TidyStep;

class TextRulesTest : public ::testing::TestWithParam<char> {
 protected:
  TextRulesTest() { platform::SetDecimalSeparator(GetParam()); }
  ~TextRulesTest() override { platform::ResetDecimalSeparator(); }
};

// Whatever separator the fixture sets, a comma is read as the decimal point: "12," gives 12 and
// ",5" gives 0.5. A lone sign or comma, a second comma, an exponent too large for a double and
// trailing letters all give no number.
TEST_P(TextRulesTest, TheFieldReadsACommaAsADecimalSeparatorInEitherLocale) {
  const struct {
    const char* text;
    std::optional<double> number;
  } rows[] = {{"12,5", 12.5},
              {"-0,25", -0.25},
              {"12,", 12.0},
              {",5", 0.5},
              {"1500", 1500},
              {"", std::nullopt},
              {"-", std::nullopt},
              {",", std::nullopt},
              {"12,5,1", std::nullopt},
              {"1e400", std::nullopt},
              {"0.5abc", std::nullopt}};
  // The text is streamed so that a failure names its row; the loop keeps checking after one row
  // fails.
  for (const auto& row : rows) EXPECT_EQ(numfield::FieldNumber(row.text), row.number) << row.text;
}

// The first two texts act as minimum and maximum: EmptyToMinimum yields "30" and AboveMaximum
// yields "1500". A nullopt result means the step leaves the text as it is.
TEST_P(TextRulesTest, EachTidyStepRewritesOnlyWhatItIsFor) {
  const numfield::ValueTexts limits{"30", "1500", "10"};
  // Built with NumberText so that the expected texts use the fixture's separator, for example
  // "-1,5" under ','.
  const numfield::ValueTexts decimals{platform::NumberText(-1.5), platform::NumberText(2.5), "1"};
  // PointToComma changes only the first point ("1.2.3" becomes "1,2.3"). NoNumber replaces "12abc"
  // with the minimum but leaves "", "-" and "-," as they are. BelowMinimum leaves "-" alone.
  const struct {
    TidyStep step;
    const char* text;
    numfield::ValueTexts values;
    std::optional<std::string> tidy;
  } rows[] = {
      {TidyStep::EmptyToMinimum, "", limits, "30"},
      {TidyStep::EmptyToMinimum, "5", limits, std::nullopt},
      {TidyStep::PointToComma, "12.5", limits, "12,5"},
      {TidyStep::PointToComma, "1.2.3", limits, "1,2.3"},
      {TidyStep::PointToComma, "12,5", limits, std::nullopt},
      {TidyStep::NoNumber, "abc", limits, "30"},
      {TidyStep::NoNumber, "12abc", limits, "30"},
      {TidyStep::NoNumber, "-", limits, std::nullopt},
      {TidyStep::NoNumber, "-,", limits, std::nullopt},
      {TidyStep::NoNumber, "", limits, std::nullopt},
      {TidyStep::AboveMaximum, "2000", limits, "1500"},
      {TidyStep::AboveMaximum, "1500", limits, std::nullopt},
      {TidyStep::AboveMaximum, "3", decimals, platform::NumberText(2.5)},
      {TidyStep::BelowMinimum, "29", limits, "30"},
      {TidyStep::BelowMinimum, "-", limits, std::nullopt},
      {TidyStep::BelowMinimum, "-2", decimals, platform::NumberText(-1.5)},
      // Nothing fits between a minimum above the maximum: the maximum holds.
      {TidyStep::BelowMinimum, "10", {"30", "10", "1"}, std::nullopt},
      {TidyStep::BelowMinimum, "5", {"30", "10", "1"}, "10"},
  };
  for (const auto& row : rows) {
    // The step is cast to int so that it can be streamed into the failure message.
    EXPECT_EQ(numfield::Tidy(row.step, row.text, row.values), row.tidy)
        << static_cast<int>(row.step) << " on " << row.text;
  }
}

TEST_P(TextRulesTest, AStepStartsFromTheFieldsNumber) {
  EXPECT_EQ(numfield::Stepped("495", 10), "505");
  EXPECT_EQ(numfield::Stepped("1,5", -1), platform::NumberText(0.5));
  EXPECT_EQ(numfield::Stepped("-", 10), "10");
  EXPECT_EQ(numfield::Stepped("0,1", 0.2), platform::NumberText(0.3));
}

// Each TEST_P above runs twice, once with ',' and once with '.' as the separator.
INSTANTIATE_TEST_SUITE_P(Locales, TextRulesTest, ::testing::Values(',', '.'));

// Each row checks that controlHeight is frameHeight minus 50 (375 gives 325). The buttons are 255
// wide and start at width minus 255, so 1665 gives 1410 and a width of 255 gives 0. Plus is at top
// 30 and minus at top 150, both 150 high.
TEST(LayoutTest, TheControlIs50TwipsLowerThanItsFrameAndTheButtonsFollowTheRightEdge) {
  const struct {
    int width, frameHeight;
    int controlHeight, buttonLeft;
  } rows[] = {
      {1665, 375, 325, 1410}, {3000, 375, 325, 2745}, {255, 375, 325, 0}, {1665, 600, 550, 1410}};
  for (const auto& row : rows) {
    const numfield::Layout l = numfield::LayOut(row.width, row.frameHeight);
    EXPECT_EQ(l.controlHeight, row.controlHeight) << row.width;
    EXPECT_EQ(l.frame, (numfield::TwipRect{0, 0, row.width, row.frameHeight}));
    EXPECT_EQ(l.text, (numfield::TwipRect{0, 0, row.width, numfield::kTextHeight}));
    EXPECT_EQ(l.plus, (numfield::TwipRect{row.buttonLeft, 30, 255, 150}));
    EXPECT_EQ(l.minus, (numfield::TwipRect{row.buttonLeft, 150, 255, 150}));
  }
}

}  // namespace
