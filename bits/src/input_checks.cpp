/*
 * Key filters for text boxes and a decimal-separator rewrite. The two checks read the state of a
 * text box and leave the decision to the platform's key rules; Set_Point_Decimal returns a value's
 * text with a point as its separator.
 */
#include "bits/input_checks.h"

#include <exception>
#include <optional>

#include "platform/dispatch.h"
#include "platform/key_checks.h"
#include "platform/numtext.h"
#include "platform/textbox.h"

namespace bits {

namespace {

// Only spaces are stripped; an all-space string gives an empty one.
std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int16_t Verif_Integer(std::int16_t KA, platform::VBool NEG) {
  // Only a minus sign needs the box; one that cannot be read lets it through.
  std::optional<platform::TextBoxState> box;
  // The box is read only for a minus key with negatives allowed; any failure leaves it empty, so
  // the rule runs without a box.
  if (KA == platform::kKeyMinus && NEG) {
    try {
      if (const platform::Object focused = platform::FocusedTextBox()) {
        box = platform::ReadTextBox(*focused);
      }
    } catch (const std::exception&) {
    }
  }
  return platform::IntegerKey(KA, static_cast<bool>(NEG), box ? &*box : nullptr);
}

std::int16_t Verif_Decimal(std::int16_t KA, platform::Variant& textB, platform::VBool NEG) {
  // A box that cannot be read rejects the key.
  platform::TextBoxState box;
  try {
    const platform::Object object = textB.toObject();
    // An empty object, like a failed read, returns 0 and so rejects the key.
    if (!object) return 0;
    box = platform::ReadTextBox(*object);
  } catch (const std::exception&) {
    return 0;
  }
  return platform::DecimalKey(KA, static_cast<bool>(NEG), box);
}

std::string Set_Point_Decimal(platform::Variant& xlVar) {
  const std::string text = xlVar.toString();
  const std::size_t comma = text.find(',');
  const bool hasPoint = text.find('.') != std::string::npos;
  if (comma == std::string::npos && !hasPoint) {
    return Trimmed(platform::StrText(xlVar.toDouble()) + ".0000000");
  }
  if (comma == std::string::npos) return Trimmed(text);
  // Only the first comma becomes a point, and this result is not trimmed: "1,2,3" gives "1.2,3".
  return text.substr(0, comma) + "." + text.substr(comma + 1);
}

}  // namespace bits
