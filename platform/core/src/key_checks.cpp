/*
 * Filters key presses for numeric text boxes: each check returns the key to let it through, or 0
 * to drop it. ReadTextBox snapshots a box's text, selection and caret so a check can judge a minus
 * or a decimal mark against what is already typed.
 */
#include "platform/key_checks.h"

namespace platform {

namespace {

// The ASCII codes of '0' through '9'.
bool IsDigitKey(std::int16_t key) { return key >= 48 && key <= 57; }

bool StartsWithMinus(const std::string& text) { return !text.empty() && text.front() == '-'; }

}  // namespace

TextBoxState ReadTextBox(Dispatch& box) {
  TextBoxState state;
  state.text = GetProperty(box, "Text").toString();
  state.selText = GetProperty(box, "SelText").toString();
  state.selStart = GetProperty(box, "SelStart").toInt32();
  return state;
}

std::int16_t IntegerKey(std::int16_t key, bool negativeAllowed, const TextBoxState* box) {
  if (key == kKeyMinus && !negativeAllowed) return 0;
  // With no box, a minus is always let through. With a box, it is allowed only at the caret start,
  // and only when no minus is there yet or the whole text is selected and will be replaced: for
  // text "-5", selStart 0 and selText "-5", it passes.
  const bool minusAllowed =
      box == nullptr ||
      (box->selStart == 0 && (!StartsWithMinus(box->text) || box->text == box->selText));
  if (IsDigitKey(key) || key == kKeyBackspace || (key == kKeyMinus && minusAllowed)) return key;
  return 0;
}

std::int16_t DecimalKey(std::int16_t key, bool negativeAllowed, const TextBoxState& box) {
  if (key == kKeyMinus && !negativeAllowed) return 0;
  // A point is turned into a comma, and either mark is refused once the text holds ',' or '.'.
  if (key == kKeyPoint) key = kKeyComma;
  if (key == kKeyComma && box.text.find_first_of(",.") != std::string::npos) return 0;
  if (key == kKeyMinus && StartsWithMinus(box.text)) return 0;
  if (key == kKeyMinus && box.selStart > 0) return 0;
  if (IsDigitKey(key) || key == kKeyMinus || key == kKeyBackspace || key == kKeyComma) return key;
  return 0;
}

}  // namespace platform
