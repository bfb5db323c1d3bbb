#pragma once
// The class TUMBLER of the ProjetTUMBLER type library: its identity, its
// members' dispatch identifiers, its event, and the objects the class
// factory hands out.
#include <cstdint>

#include "platform/component.h"

namespace tumbler {

inline constexpr char kProgId[] = "ProjetTUMBLER.TUMBLER";
inline constexpr char kThreadingModel[] = "Apartment";
inline constexpr char kTypeLibName[] = "ProjetTUMBLER";
inline constexpr char kTypeLibVersion[] = "3.0";
inline constexpr char kTypeLibLocale[] = "0";

platform::com::Guid ClassId();      // class TUMBLER
platform::com::Guid InterfaceId();  // interface _TUMBLER
platform::com::Guid EventsId();     // event interface __TUMBLER
platform::com::Guid TypeLibId();    // type library ProjetTUMBLER

namespace dispid {
inline constexpr std::int32_t About = -552;
inline constexpr std::int32_t BackColor = 0x68030008;
inline constexpr std::int32_t BorderColor = 0x68030007;
inline constexpr std::int32_t Caption = 0x68030006;
inline constexpr std::int32_t Enabled = 0x68030005;
inline constexpr std::int32_t Font = 0x68030004;
inline constexpr std::int32_t ForeColor = 0x68030003;
inline constexpr std::int32_t Max = 0x68030002;
inline constexpr std::int32_t Min = 0x68030001;
inline constexpr std::int32_t Visible = 0x68030000;
}  // namespace dispid

// The one event of __TUMBLER.
inline constexpr std::int32_t kChangeEvent = 1;

// A new control object, as the class factory makes it (a platform::com
// ControlObject whose window is a tumbler::TUMBLER).
platform::Object CreateTumbler();
platform::com::ClassFactory& TumblerFactory();
// Objects alive in this process (the library may unload at 0).
int LiveObjects();

}  // namespace tumbler
