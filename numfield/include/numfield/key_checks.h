#pragma once
// The numeric field's own key checks, published as its members: the rules
// of the utility library's checks, judged against the box given as TEXTB.
// Verif_Integer lets a minus sign through when TEXTB cannot be read;
// Verif_Decimal raises the error instead.
#include <cstdint>

#include "platform/variant.h"

namespace numfield {

std::int16_t Verif_Integer(std::int16_t KA, platform::Variant& TEXTB, bool NEG);
std::int16_t Verif_Decimal(std::int16_t KA, platform::Variant& TEXTB, bool NEG);

}  // namespace numfield
