#pragma once
// Controls hosted by a container window: a dispatch object with a window of
// its own, events it raises to the container, and properties the container
// keeps for it in a property store.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dispatch.h"
#include "platform/property_bag.h"

namespace platform::com {

// The container's side of one hosted control.
class ControlSite {
 public:
  virtual ~ControlSite();
  // An event of the control's event interface, by identifier and name.
  virtual void OnEvent(std::int32_t dispid, std::string_view name) = 0;
  // The control marks a property as changed: the container's store of it is
  // out of date.
  virtual void PropertyChanged(std::string_view /*name*/) {}
  // The container's font, which a new control starts with; null: none.
  virtual Object AmbientFont() { return nullptr; }
};

class ControlObject : public Dispatch {
 public:
  ~ControlObject() override;

  // The site stays the container's; null detaches. The control never calls
  // a site after it was detached.
  virtual void SetSite(ControlSite* site) = 0;
  // A new instance, first placed in a container.
  virtual void InitProperties() = 0;
  // Loading from and saving to the container's store. Errors raised while
  // reading reach the container.
  virtual void ReadProperties(const PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) const = 0;
  // The control's window, a toolkit widget (QWidget*) that this layer, which
  // knows no toolkit, hands over as a handle; the container places it. It
  // lives as long as the control object, unless the container destroys it.
  virtual void* Window() = 0;
};

// The control behind an object reference; null when it is not a control.
ControlObject* AsControl(const Object& object);

// One property as a control keeps it in its container's store: its name and
// the default at which it is not written. An empty default stands for the
// container's ambient font.
struct StoredProperty {
  std::string_view name;
  Variant defaultValue;
};

// Writes each property, read by name from the control, in the order given.
void WriteStoredProperties(Dispatch& control, PropertyBag& bag,
                           std::span<const StoredProperty> properties, const Object& ambientFont);
// Assigns each property by name from the store, in the order of `names`, so
// that each one's Let runs; a name missing from the store gets its default.
void ReadStoredProperties(Dispatch& control, const PropertyBag& bag,
                          std::span<const StoredProperty> properties,
                          std::span<const std::string_view> names, const Object& ambientFont);

}  // namespace platform::com
