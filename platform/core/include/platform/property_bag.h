#pragma once
// The store a container keeps a control's properties in: named values in
// the order they were written, names matched without regard to case. A
// control writes a property only when it differs from its default and reads
// the default back for a name that is not there, so a store holds only what
// was changed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/variant.h"

namespace platform {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;

  // The stored value, or defaultValue when the name is not there.
  virtual Variant ReadProperty(std::string_view name, const Variant& defaultValue) const;
  // Stores value under name, unless it equals defaultValue (then any older
  // entry goes, so the default reads back).
  virtual void WriteProperty(std::string_view name, const Variant& value,
                             const Variant& defaultValue);

  bool Contains(std::string_view name) const;
  // Entries in the order first written.
  const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, Variant>> entries_;
};

// Whether two property values are the same: numbers and booleans by value,
// texts exactly, fonts by their description, other objects by identity.
bool SamePropertyValue(const Variant& a, const Variant& b);

}  // namespace platform
