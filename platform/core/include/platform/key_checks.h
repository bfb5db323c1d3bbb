#pragma once
// The key checks of numeric text boxes, one set of rules for every caller
// (the utility library's members and the numeric field's own): each takes
// the character code of a typed key and gives the code to deliver, a
// replacement ("." becomes ","), or 0 to swallow the key.
#include <cstdint>
#include <string>

#include "platform/dispatch.h"

namespace platform {

inline constexpr std::int16_t kKeyBackspace = 8;
inline constexpr std::int16_t kKeyComma = 44;
inline constexpr std::int16_t kKeyMinus = 45;
inline constexpr std::int16_t kKeyPoint = 46;

// What the checks look at in the box being edited.
struct TextBoxState {
  std::string text;
  std::string selText;
  std::int32_t selStart = 0;
};

// Reads Text, SelText and SelStart of a text-box object; raises whatever the
// object raises.
TextBoxState ReadTextBox(Dispatch& box);

// Whole numbers: digits and Backspace, and a minus sign where negatives are
// allowed, the caret is at the start and the text has no sign yet (or is
// wholly selected). A null box is one that could not be read: a minus sign
// then counts as allowed.
std::int16_t IntegerKey(std::int16_t key, bool negativeAllowed, const TextBoxState* box);

// Decimal numbers: digits, Backspace, one decimal comma (a typed point
// becomes one; refused when the text has a comma or a point already), and a
// leading minus sign where negatives are allowed.
std::int16_t DecimalKey(std::int16_t key, bool negativeAllowed, const TextBoxState& box);

}  // namespace platform
