/*
 * Supplies the fixed GUIDs of the control's class, interface, events and type library.
 */
#include "numfield/numfield_class.h"

namespace numfield {

namespace {

// The parse result is dereferenced directly, so every text given here must parse.
platform::com::Guid FixedGuid(const char* text) { return *platform::com::Guid::Parse(text); }

}  // namespace

platform::com::Guid ClassId() { return FixedGuid("{3F9A6E21-5C4B-4D7E-8A10-6B2C9D4E7F31}"); }
platform::com::Guid InterfaceId() { return FixedGuid("{3F9A6E22-5C4B-4D7E-8A10-6B2C9D4E7F31}"); }
platform::com::Guid EventsId() { return FixedGuid("{3F9A6E23-5C4B-4D7E-8A10-6B2C9D4E7F31}"); }
platform::com::Guid TypeLibId() { return FixedGuid("{3F9A6E20-5C4B-4D7E-8A10-6B2C9D4E7F31}"); }

}  // namespace numfield
