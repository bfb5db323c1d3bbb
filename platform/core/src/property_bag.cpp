/*
 * A PropertyBag keeps named values in insertion order, matching names without regard to ASCII
 * case. Writing a value equal to its default removes the entry, so only values that differ from
 * their defaults are stored. SamePropertyValue decides equality across types: booleans equal only
 * booleans, numbers compare as doubles, fonts compare by description and other objects by
 * identity. A font is stored as a new copy made from its description.
 */
#include "platform/property_bag.h"

#include <strings.h>
#include <algorithm>

#include "platform/font.h"

namespace platform {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Lengths are compared first because string_views carry no terminating zero; equal lengths let
  // strncasecmp stop at the size.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The store keeps its own copy of a font, not the control's live one.
Variant Stored(const Variant& value) {
  const Variant v = value.value();
  if (v.type() == VarType::Object) {
    if (const auto font = FontDescOf(v.toObject())) return MakeFont(*font);
  }
  return v;
}

}  // namespace

bool SamePropertyValue(const Variant& a, const Variant& b) {
  const Variant x = a.value();
  const Variant y = b.value();
  // Tested before numbers, so Bool true never equals a numeric 1.
  if (x.type() == VarType::Bool || y.type() == VarType::Bool) {
    return x.type() == y.type() && x.toBool() == y.toBool();
  }
  // Int 3 and Double 3.0 are equal here.
  if (x.isNumeric() && y.isNumeric()) return x.toDouble() == y.toDouble();
  if (x.type() != y.type()) return false;
  switch (x.type()) {
    case VarType::String:
      return x.toString() == y.toString();
    case VarType::Object: {
      const auto fx = FontDescOf(x.toObject());
      const auto fy = FontDescOf(y.toObject());
      if (fx && fy) return *fx == *fy;
      // Objects that are not both fonts are equal only when they are the same object.
      return x.toObject() == y.toObject();
    }
    default:
      // Two values of the same other type are equal only when both are Empty.
      return x.type() == VarType::Empty;
  }
}

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  for (const auto& [key, value] : entries_) {
    if (SameName(key, name)) return value;
  }
  return defaultValue;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value,
                                const Variant& defaultValue) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return SameName(entry.first, name); });
  // Writing the default removes any earlier entry, and reading the name then gives back the
  // caller's default.
  if (SamePropertyValue(value, defaultValue)) {
    if (found != entries_.end()) entries_.erase(found);
    return;
  }
  if (found != entries_.end()) {
    found->second = Stored(value);
  } else {
    // Only a name not yet present is added, so each name has at most one entry. It keeps the
    // spelling of its first write, and later writes in another case replace only the value.
    entries_.emplace_back(std::string(name), Stored(value));
  }
}

bool PropertyBag::Contains(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return SameName(entry.first, name); });
}

}  // namespace platform
