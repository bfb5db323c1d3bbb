/*
 * Turns field text into numbers and decides the tidy rewrites of a numeric field. Field text
 * writes its decimal mark as a comma, which is swapped for the platform's separator before the
 * strict parse. Rewrite proposes new text for one step, Tidy drops a proposal equal to the current
 * text, and Stepped adds a delta to the value.
 */
#include "numfield/text_rules.h"

#include <algorithm>

#include "platform/numtext.h"

namespace numfield {

std::optional<double> FieldNumber(std::string_view text) {
  std::string local(text);
  std::replace(local.begin(), local.end(), ',', platform::DecimalSeparator());
  return platform::StrictNumber(local);
}

// Starts of a number that do not parse yet; NoNumber leaves them alone so that typing a negative
// number or a fraction can begin.
bool NumberInProgress(std::string_view text) { return text == "-" || text == "," || text == "-,"; }

double NumberOf(const std::string& valueText) { return FieldNumber(valueText).value_or(0); }

namespace {

std::optional<std::string> Rewrite(TidyStep step, std::string_view text, const ValueTexts& values) {
  switch (step) {
    case TidyStep::EmptyToMinimum:
      if (text.empty()) return values.minimum;
      return std::nullopt;
    case TidyStep::PointToComma: {
      const std::size_t point = text.find('.');
      if (point == std::string_view::npos) return std::nullopt;
      std::string replaced(text);
      // Only the first point becomes a comma in one call.
      replaced[point] = ',';
      return replaced;
    }
    case TidyStep::NoNumber:
      if (text.empty() || NumberInProgress(text) || FieldNumber(text)) return std::nullopt;
      return values.minimum;
    case TidyStep::AboveMaximum: {
      const std::optional<double> number = FieldNumber(text);
      // Example: maximum "10" and text "12,5" give the text of 10; text "8" or "abc" gives none.
      if (!number || NumberOf(values.maximum) >= *number) return std::nullopt;
      return platform::NumberText(NumberOf(values.maximum));
    }
    case TidyStep::BelowMinimum: {
      const std::optional<double> number = FieldNumber(text);
      if (!number || NumberOf(values.minimum) <= *number) return std::nullopt;
      // With the minimum above the maximum nothing fits: the maximum holds.
      return platform::NumberText(std::min(NumberOf(values.minimum), NumberOf(values.maximum)));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Tidy(TidyStep step, std::string_view text, const ValueTexts& values) {
  std::optional<std::string> tidy = Rewrite(step, text, values);
  if (tidy == text) return std::nullopt;  // setting it again is no change
  return tidy;
}

std::string Stepped(std::string_view text, double delta) {
  return platform::NumberText(FieldNumber(text).value_or(0) + delta);
}

}  // namespace numfield
