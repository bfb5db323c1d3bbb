/*
 * Hands a typed key, the negative flag and the field's text box, read from a variant, to the
 * platform's integer or decimal key rule.
 */
#include "numfield/key_checks.h"

#include <exception>
#include <optional>

#include "platform/key_checks.h"

namespace numfield {

std::int16_t Verif_Integer(std::int16_t KA, platform::Variant& TEXTB, bool NEG) {
  std::optional<platform::TextBoxState> box;
  try {
    // The decimal check raises ObjectNotSet when there is no object; here any read failure is
    // swallowed instead, and the rule gets no box.
    if (const platform::Object object = TEXTB.toObject()) box = platform::ReadTextBox(*object);
  } catch (const std::exception&) {
  }
  return platform::IntegerKey(KA, NEG, box ? &*box : nullptr);
}

std::int16_t Verif_Decimal(std::int16_t KA, platform::Variant& TEXTB, bool NEG) {
  const platform::Object object = TEXTB.toObject();
  if (!object) throw platform::RuntimeError(platform::err::ObjectNotSet);
  return platform::DecimalKey(KA, NEG, platform::ReadTextBox(*object));
}

}  // namespace numfield
