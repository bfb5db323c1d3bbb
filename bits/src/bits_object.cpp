/*
 * BitsObject publishes a fixed set of helper functions to automation clients through one dispatch
 * table shared by every object. A client first turns a member name into an id with IdOfName, then
 * calls Invoke with that id and its argument slots; the table unpacks the slots into the bound
 * function and packs its result. Each object carries a BitsEnvironment that the table reads back
 * while binding parameters the client never passes, and a process-wide counter tracks how many
 * objects are alive.
 */
#include "bits/bits_object.h"

#include "bits/bit_helpers.h"
#include "bits/cutting_file.h"
#include "bits/dialogs.h"
#include "bits/heating.h"
#include "bits/input_checks.h"
#include "bits/number_helpers.h"
#include "bits/profile_read.h"
#include "bits/sort_helpers.h"
#include "bits/text_helpers.h"
#include "member_binding.h"
#include "platform/paths.h"

namespace bits {

namespace {

using binding::Member;
using binding::Param;
using platform::Variant;
using platform::VBool;

// A function-local static, so the counter exists before the first object is built, and atomic, so
// objects made and destroyed on different threads keep it exact.
std::atomic<int>& LiveCount() {
  static std::atomic<int> count{0};
  return count;
}

// The parse result is dereferenced unchecked, so every literal passed here must be a well-formed
// identifier.
platform::com::Guid FixedGuid(const char* text) { return *platform::com::Guid::Parse(text); }

}  // namespace

// Fixed identifiers of the class, its interface and its type library; each call parses its literal
// again.
platform::com::Guid ClassId() { return FixedGuid("{6B1D3C52-8E47-4F0A-9C21-3A5E7D90B114}"); }
platform::com::Guid InterfaceId() { return FixedGuid("{6B1D3C53-8E47-4F0A-9C21-3A5E7D90B114}"); }
platform::com::Guid TypeLibId() { return FixedGuid("{6B1D3C51-8E47-4F0A-9C21-3A5E7D90B114}"); }

// Built on the first call and then shared. Each row's names cover only client parameters:
// ThreadChauffe has five C++ parameters but four names, because its HeatingIo& is filled from the
// object, and Member's static_assert rejects a row whose name count differs. A Param with a value
// makes that argument optional, so Port falls back to the LPT1 base and NEG to false.
const platform::DispatchTable& BitsObject::Table() {
  static const platform::DispatchTable table(
      kFirstDispId,
      {
          Member<&BitMask>("BitMask", "N"),
          Member<&MakeRandom>("MakeRandom", "dblValue", "lngMax"),
          Member<&NumToHex>("NumToHex", "bByte"),
          Member<&Sinh>("Sinh", "z"),
          Member<&Cosh>("Cosh", "z"),
          Member<&ThreadChauffe_orig>("ThreadChauffe_orig", "Indice", "Pin_Timer", "Pin_Chauffe"),
          Member<&ThreadChauffe>("ThreadChauffe", "Indice", "Pin_Timer", "Pin_Chauffe",
                                 Param("Port", std::int16_t{kHeatingPortBase})),
          Member<&Bit_Equiv>("Bit_Equiv", "Pin"),
          Member<&BitSet>("BitSet", "X", "N", "Value"),
          Member<&BitTest>("BitTest", "X", "N"),
          Member<&Messagebox>("Messagebox", "lMode", "Language",
                              Param("sztexte", Variant::Missing())),
          Member<&Compact_rs>("Compact_rs", "totnbpas", "szPath"),
          Member<&askfor>("askfor", "lMode", "Language"),
          Member<&INIProfileRead>("INIProfileRead", "strNomCle",
                                  Param("strDonneeDefault", std::string()),
                                  Param("strKey", std::string()), Param("strFile", std::string())),
          Member<&DoubleSwap>("DoubleSwap", "A", "B"),
          Member<&NombrePi>("NombrePi"),
          Member<&IntegerRandom>("IntegerRandom", "Lower", "Upper"),
          Member<&IntegerSwap>("IntegerSwap", "A", "B"),
          Member<&SingleSort>("SingleSort", "ArrayKey", "ArrayPointer", "First", "Last"),
          Member<&SingleSwap>("SingleSwap", "A", "B"),
          Member<&StringUnEscape>("StringUnEscape", "strMsg"),
          Member<&StringEscape>("StringEscape", "strMsg"),
          Member<&Out_Chaine>("Out_Chaine", "lChaine", "lMot"),
          Member<&Set_Point_Decimal>("Set_Point_Decimal", "xlVar"),
          Member<&Verif_Decimal>("Verif_Decimal", "KA", "textB", Param("NEG", VBool(false))),
          Member<&Verif_Integer>("Verif_Integer", "KA", Param("NEG", VBool(false))),
          Member<&decimal_binaire>("decimal_binaire", "dec"),
          Member<&DegreeToRadian>("DegreeToRadian", "AngleDegree"),
          Member<&CStr_>("CStr_", "S"),
      });
  return table;
}

// The library folder is found from the address of LiveCount, code inside this library, so it names
// the loaded library's folder rather than the process's. A null heating interface makes heating
// calls use the port-library binding.
BitsObject::BitsObject()
    : BitsObject(BitsEnvironment{platform::LibraryDirOf(reinterpret_cast<const void*>(&LiveCount)),
                                 nullptr}) {}

// Every constructor ends here, so each object is counted exactly once.
BitsObject::BitsObject(BitsEnvironment environment) : environment_(std::move(environment)) {
  ++LiveCount();
}

BitsObject::~BitsObject() { --LiveCount(); }

// Only a snapshot: other threads may change the count right after it is read.
int BitsObject::LiveObjects() { return LiveCount().load(); }

std::optional<std::int32_t> BitsObject::IdOfName(std::string_view name) const {
  return Table().IdOfName(name);
}

// Passing *this lets the binding cast back to BitsObject and read environment_; slots of
// by-reference parameters receive the values the function writes.
Variant BitsObject::Invoke(std::int32_t dispid, platform::InvokeKind kind,
                           std::span<Variant> args) {
  return Table().Invoke(*this, dispid, kind, args);
}

}  // namespace bits
