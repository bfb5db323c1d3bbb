#pragma once
// The rules of the spin control's value, apart from the widget: how its
// text reads as a number, the key filter, clicks and repeat ticks.
#include <optional>
#include <string>
#include <string_view>

namespace tumbler {

// A number in the user's format; anything else reads as 0.
double NumberIn(std::string_view text);
// Whether a text is a number in the user's format (a Caption that is not
// becomes "0").
bool IsNumeric(std::string_view text);

// The key filter's verdict on a typed key (a character code; 8 Backspace):
// deliver it, or swallow it, in which case `rewrite` may say which text the
// field takes instead.
struct KeyVerdict {
  bool deliver = false;
  std::optional<std::string> rewrite;
};
KeyVerdict FilterKey(int keyAscii, std::string_view text, int max);

// The text after a click on an arrow (up or down); none when the click
// changes nothing.
std::optional<std::string> ClickUp(std::string_view text, int max);
std::optional<std::string> ClickDown(std::string_view text, int min);

// One repeat tick: the new text, or none when the repeat must stop.
std::optional<std::string> RepeatTick(std::string_view text, bool up, int min, int max);

}  // namespace tumbler
