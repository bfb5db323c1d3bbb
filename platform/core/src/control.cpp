/*
 * Saves a control's persistent properties to a property bag and loads them back by name, through
 * the dispatch property calls, with one shared rule for each property's default.
 */
#include "platform/control.h"

namespace platform::com {

// Defined here so every library sees one identity of these interfaces.
ControlSite::~ControlSite() = default;
ControlObject::~ControlObject() = default;

// Null when the object is not a ControlObject.
ControlObject* AsControl(const Object& object) {
  return dynamic_cast<ControlObject*>(object.get());
}

namespace {

Variant DefaultOf(const StoredProperty& property, const Object& ambientFont) {
  // An empty defaultValue means the property defaults to the ambient font; writing and reading use
  // this same default.
  return property.defaultValue.isEmpty() ? Variant(ambientFont) : property.defaultValue;
}

}  // namespace

void WriteStoredProperties(Dispatch& control, PropertyBag& bag,
                           std::span<const StoredProperty> properties, const Object& ambientFont) {
  for (const StoredProperty& property : properties) {
    bag.WriteProperty(property.name, GetProperty(control, property.name),
                      DefaultOf(property, ambientFont));
  }
}

void ReadStoredProperties(Dispatch& control, const PropertyBag& bag,
                          std::span<const StoredProperty> properties,
                          std::span<const std::string_view> names, const Object& ambientFont) {
  // Properties are set in the order of names, not of the table. A name with no matching property
  // is skipped, and a name that matches two entries is set twice.
  for (std::string_view name : names) {
    for (const StoredProperty& property : properties) {
      if (property.name != name) continue;
      SetProperty(control, name, bag.ReadProperty(name, DefaultOf(property, ambientFont)));
    }
  }
}

}  // namespace platform::com
