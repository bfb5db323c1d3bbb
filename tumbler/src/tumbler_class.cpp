/*
 * Gives the control's class, interface, events and type library identifiers as fixed GUIDs, each
 * parsed again from its text on every call.
 */
#include "tumbler/tumbler_class.h"

namespace tumbler {

namespace {

platform::com::Guid FixedGuid(const char* text) { return *platform::com::Guid::Parse(text); }

}  // namespace

platform::com::Guid ClassId() { return FixedGuid("{8D2E4B71-A36C-4F85-9E07-1C5B3A6F2D48}"); }
platform::com::Guid InterfaceId() { return FixedGuid("{8D2E4B72-A36C-4F85-9E07-1C5B3A6F2D48}"); }
platform::com::Guid EventsId() { return FixedGuid("{8D2E4B73-A36C-4F85-9E07-1C5B3A6F2D48}"); }
platform::com::Guid TypeLibId() { return FixedGuid("{8D2E4B70-A36C-4F85-9E07-1C5B3A6F2D48}"); }

}  // namespace tumbler
