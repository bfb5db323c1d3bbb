/*
 * Number rules of the spin control: reading its text, judging typed keys against the maximum, and
 * stepping by one on clicks and timer ticks.
 */
#include "tumbler/spin_rules.h"

#include "platform/numtext.h"

namespace tumbler {

namespace {

std::string TextOf(double number) { return platform::NumberText(number); }

}  // namespace

double NumberIn(std::string_view text) { return platform::StrictNumber(text).value_or(0); }

bool IsNumeric(std::string_view text) { return platform::StrictNumber(text).has_value(); }

// Only digits and key code 8 pass; a digit is dropped once the value already reaches max, e.g.
// text "50" with max 50.
KeyVerdict FilterKey(int keyAscii, std::string_view text, int max) {
  const bool digit = keyAscii >= '0' && keyAscii <= '9';
  if (!digit && keyAscii != 8) return {};
  if (digit && !text.empty() && NumberIn(text) >= max) return {};
  // Reached only by key 8 on a value above max: "75" with max 50 swallows the key and asks for the
  // text to become "50".
  if (!text.empty() && NumberIn(text) > max) return {false, TextOf(max)};
  return {true, std::nullopt};
}

std::optional<std::string> ClickUp(std::string_view text, int max) {
  if (text.empty()) return std::nullopt;
  const double number = NumberIn(text);
  if (max > number) return TextOf(number + 1);
  return std::nullopt;
}

std::optional<std::string> ClickDown(std::string_view text, int min) {
  if (text.empty()) return std::nullopt;
  const double number = NumberIn(text);
  // Down stops at zero as well as at min, so a negative min is never reached.
  if (number > 0 && number > min) return TextOf(number - 1);
  return std::nullopt;
}

std::optional<std::string> RepeatTick(std::string_view text, bool up, int min, int max) {
  if (text.empty()) return std::nullopt;
  const double number = NumberIn(text);
  if (up) return max > number ? std::optional(TextOf(number + 1)) : std::nullopt;
  return number > min ? std::optional(TextOf(number - 1)) : std::nullopt;
}

}  // namespace tumbler
