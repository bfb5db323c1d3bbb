#pragma once
// The class UserControl1 of the NUMBOX type library: its identity, its
// members' dispatch identifiers, its events, and the objects the class
// factory hands out.
#include <cstdint>

#include "platform/component.h"

namespace numfield {

inline constexpr char kProgId[] = "NUMBOX.UserControl1";
inline constexpr char kThreadingModel[] = "Apartment";
inline constexpr char kTypeLibName[] = "NUMBOX";
inline constexpr char kTypeLibVersion[] = "1.0";
inline constexpr char kTypeLibLocale[] = "0";

platform::com::Guid ClassId();      // class UserControl1
platform::com::Guid InterfaceId();  // interface _UserControl1
platform::com::Guid EventsId();     // event interface __UserControl1
platform::com::Guid TypeLibId();    // type library NUMBOX

namespace dispid {
inline constexpr std::int32_t Locked = 0x68030000;
inline constexpr std::int32_t Enabled = 0x68030001;
inline constexpr std::int32_t Text = 0x68030002;
inline constexpr std::int32_t ForeColor = 0x68030003;
inline constexpr std::int32_t BorderColor = 0x68030004;
inline constexpr std::int32_t BackColor = 0x68030005;
inline constexpr std::int32_t Alignment = 0x68030006;
inline constexpr std::int32_t Pas = 0x68030007;
inline constexpr std::int32_t Decimales = 0x68030008;
inline constexpr std::int32_t Negatif = 0x68030009;
inline constexpr std::int32_t Maximum = 0x6803000A;
inline constexpr std::int32_t Minimum = 0x6803000B;
inline constexpr std::int32_t Verif_Integer = 0x60030013;
inline constexpr std::int32_t Verif_Decimal = 0x60030014;
inline constexpr std::int32_t UserControl_LostFocus = 0x60030016;
inline constexpr std::int32_t Font = -512;
}  // namespace dispid

// Events of __UserControl1.
inline constexpr std::int32_t kChangeEvent = 1;
inline constexpr std::int32_t kClickEvent = 2;

// A new control object, as the class factory makes it (a platform::com
// ControlObject whose window is a numfield::UserControl1).
platform::Object CreateUserControl1();
platform::com::ClassFactory& UserControl1Factory();
// Objects alive in this process (the library may unload at 0).
int LiveObjects();

}  // namespace numfield
