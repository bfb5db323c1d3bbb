/*
 * Exposes a FontDesc through dispatch by name and id. Table maps each standard property to an id,
 * a getter that reads the StdFont's description and a setter that changes one field. IdOfName and
 * Invoke forward to that single shared table. MakeFont wraps a description in a StdFont, and
 * FontDescOf reads it back, giving nullopt for any other object.
 */
#include "platform/font.h"

#include <cmath>
#include <memory>

namespace platform {

namespace {

using Args = std::span<Variant>;

// The cast is unchecked, so self must be a StdFont; the table is only reached through StdFont's
// own methods.
const FontDesc& Desc(Dispatch& self) { return static_cast<StdFont&>(self).desc(); }

template <class T>
T& Value(Args a) {
  // Takes the first argument as a T without checking it; each entry's last field names the type
  // that argument is declared to hold.
  return *a[0].target<T>();
}

// Changes one field of the font's description.
template <class F>
Variant Change(Dispatch& self, F&& change) {
  // The whole description is copied, changed and stored back, so each set goes through SetDesc and
  // its listener exactly once.
  auto& font = static_cast<StdFont&>(self);
  FontDesc desc = font.desc();
  change(desc);
  font.SetDesc(desc);
  return {};
}

// The standard font identifiers.
const DispatchTable& Table() {
  using VT = VarType;
  // Built on first use and shared by every StdFont.
  static const DispatchTable table({
      {"Name",
       0,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).name; },
       [](Dispatch& s, Args a) {
         return Change(s, [&](FontDesc& d) { d.name = Value<std::string>(a); });
       },
       {"Value", VT::String}},
      {"Size",
       2,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).size; },
       [](Dispatch& s, Args a) {
         const double size = Value<double>(a);
         // !(size > 0) also rejects NaN and isfinite rejects infinity: 0, -3 or NaN throw, while
         // 12.5 is stored.
         if (!(size > 0) || !std::isfinite(size)) throw RuntimeError(err::InvalidPropertyValue);
         return Change(s, [&](FontDesc& d) { d.size = size; });
       },
       {"Value", VT::R8}},
      {"Bold",
       3,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).bold; },
       [](Dispatch& s, Args a) {
         return Change(s, [&](FontDesc& d) { d.bold = static_cast<bool>(Value<VBool>(a)); });
       },
       {"Value", VT::Bool}},
      {"Italic",
       4,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).italic; },
       [](Dispatch& s, Args a) {
         return Change(s, [&](FontDesc& d) { d.italic = static_cast<bool>(Value<VBool>(a)); });
       },
       {"Value", VT::Bool}},
      {"Underline",
       5,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).underline; },
       [](Dispatch& s, Args a) {
         return Change(s, [&](FontDesc& d) { d.underline = static_cast<bool>(Value<VBool>(a)); });
       },
       {"Value", VT::Bool}},
      {"Strikethrough",
       6,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).strikethrough; },
       [](Dispatch& s, Args a) {
         return Change(s,
                       [&](FontDesc& d) { d.strikethrough = static_cast<bool>(Value<VBool>(a)); });
       },
       {"Value", VT::Bool}},
      {"Charset",
       8,
       {},
       [](Dispatch& s, Args) -> Variant { return Desc(s).charset; },
       [](Dispatch& s, Args a) {
         return Change(s, [&](FontDesc& d) { d.charset = Value<std::int16_t>(a); });
       },
       {"Value", VT::I2}},
  });
  return table;
}

}  // namespace

std::optional<std::int32_t> StdFont::IdOfName(std::string_view name) const {
  return Table().IdOfName(name);
}

Variant StdFont::Invoke(std::int32_t dispid, InvokeKind kind, std::span<Variant> args) {
  return Table().Invoke(*this, dispid, kind, args);
}

void StdFont::SetDesc(const FontDesc& desc) {
  desc_ = desc;
  // The listener is called after the new description is stored, so it reads the changed values.
  if (listener_) listener_();
}

Object MakeFont(const FontDesc& desc) { return std::make_shared<StdFont>(desc); }

std::optional<FontDesc> FontDescOf(const Object& object) {
  // A null object or any other type makes dynamic_cast yield null, which gives nullopt.
  if (const auto* font = dynamic_cast<const StdFont*>(object.get())) return font->desc();
  return std::nullopt;
}

}  // namespace platform
