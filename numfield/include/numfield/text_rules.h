#pragma once
// The rules of the numeric field's text, apart from the widget: how the
// field reads its number, how each change of its text is tidied, and what a
// step makes of it. The value properties are kept as texts, as the control
// always kept them.
#include <optional>
#include <string>
#include <string_view>

namespace numfield {

struct ValueTexts {
  std::string minimum = "30";
  std::string maximum = "500";
  std::string pas = "1";
};

// The number the field holds: a number in the user's format, where a comma
// is always a decimal separator too (the field shows a comma for a typed
// point). Empty, a number being typed or anything else: none.
std::optional<double> FieldNumber(std::string_view text);

// A number being typed that is not one yet: a lone minus sign, a lone comma,
// or both. The range rules wait for the digits.
bool NumberInProgress(std::string_view text);

// The tidy steps run, in this order, at every change of the text; each
// gives the text to set, or none when it has nothing to do. Each set is
// itself a change and runs all steps again before the next one is asked.
enum class TidyStep {
  EmptyToMinimum,  // "" becomes the minimum
  PointToComma,    // the first "." becomes ","
  NoNumber,        // a text that is no number (pasted) becomes the minimum
  AboveMaximum,    // the maximum, written as a number
  BelowMinimum,    // the minimum, written as a number (the maximum when
                   // the minimum is above it)
};
inline constexpr TidyStep kTidySteps[] = {TidyStep::EmptyToMinimum, TidyStep::PointToComma,
                                          TidyStep::NoNumber, TidyStep::AboveMaximum,
                                          TidyStep::BelowMinimum};
std::optional<std::string> Tidy(TidyStep step, std::string_view text, const ValueTexts& values);

// While the user types in the field, the minimum waits until the field is
// left or Enter is pressed: a number is typed through values below it ("1",
// "12", "120", "1200"), and an emptied field is about to be typed into.
// The maximum, and every change not typed, tidy at once.
constexpr bool WaitsWhileTyping(TidyStep step) {
  return step == TidyStep::EmptyToMinimum || step == TidyStep::BelowMinimum;
}

// The value properties as numbers (0 when their text is none, which the
// properties never let in).
double NumberOf(const std::string& valueText);

// The text after a step of `delta` from the field's number, written in the
// user's format (a text that is no number steps from 0).
std::string Stepped(std::string_view text, double delta);

}  // namespace numfield
