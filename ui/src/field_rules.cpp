/*
 * Number rules for the window's fields: scroll bar percentages, the jog speed ceiling, and the
 * tidying of integer, decimal, pasted and dimension texts, all resting on platform::FieldValue and
 * StrictNumber.
 */
#include "ui/field_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"

namespace ui {

int Pourcentage(int value, int maximum) {
  // A zero maximum gives 0 instead of dividing by zero.
  if (maximum == 0) return 0;
  // Rounds down: value 1 of maximum 250 gives floor(0.4) = 0, and value 125 of 250 gives 50.
  return static_cast<int>(std::floor(static_cast<double>(value) / maximum * 100.0));
}

std::optional<int> JogSpeedMaximumFor(std::string_view vmax) {
  const std::optional<double> number = platform::StrictNumber(vmax);
  if (!number) return std::nullopt;
  const std::optional<std::int16_t> maximum = platform::ToInt16(*number);
  // A speed that does not fit 16 bits or is below 1 gives no maximum.
  if (!maximum || *maximum < 1) return std::nullopt;
  return *maximum;
}

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string IntegerTidy(std::string_view text) {
  return platform::NumberText(Blank(text) ? 0 : platform::FieldValue(text));
}

double DecimalTidy(std::string_view text) { return Blank(text) ? 0 : platform::FieldValue(text); }

std::optional<std::string> PastedTextTidy(std::string_view text) {
  // Nothing is returned for a blank text or one that already reads strictly as a number; only
  // other texts are rewritten to their integer form.
  if (Blank(text) || platform::StrictNumber(text)) return std::nullopt;
  return IntegerTidy(text);
}

Dimension TidyDimension(std::string_view text, bool clamp) {
  // A text pasted past the key filter counts by its leading number; without
  // one, as empty.
  const double number = platform::FieldValue(text);
  // A blank text, or one whose leading value is 0 without being a strict number, counts as no
  // number and is shown as the minimum.
  const bool noNumber = Blank(text) || (number == 0 && !platform::StrictNumber(text));
  const double shown = noNumber ? kDimensionMinimum : number;
  const double held = std::clamp(shown, kDimensionMinimum, kDimensionMaximum);
  // The flag is set for no number or a number below the minimum even when clamp is off, where the
  // shown text keeps the raw number while held is always clamped.
  return Dimension{platform::NumberText(clamp ? held : shown), held,
                   noNumber || number < kDimensionMinimum};
}

}  // namespace ui
