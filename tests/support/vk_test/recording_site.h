#pragma once
// A container's site for one hosted control, as a test holds it: it records
// the events the control raises and the properties it marks as changed, and
// offers an ambient font when given one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/font.h"

namespace vk_test {

class RecordingSite : public platform::com::ControlSite {
 public:
  void OnEvent(std::int32_t dispid, std::string_view name) override {
    events.emplace_back(name);
    dispids.push_back(dispid);
  }
  void PropertyChanged(std::string_view name) override { changed.emplace_back(name); }
  platform::Object AmbientFont() override { return ambientFont; }

  int Count(std::string_view event) const {
    int count = 0;
    for (const std::string& e : events) count += e == event ? 1 : 0;
    return count;
  }
  void Clear() {
    events.clear();
    dispids.clear();
    changed.clear();
  }

  std::vector<std::string> events;
  std::vector<std::int32_t> dispids;
  std::vector<std::string> changed;
  platform::Object ambientFont;
};

// A property store that also records, in order, the names asked for and
// the names written.
class RecordingBag : public platform::PropertyBag {
 public:
  platform::Variant ReadProperty(std::string_view name,
                                 const platform::Variant& defaultValue) const override {
    reads.emplace_back(name);
    return PropertyBag::ReadProperty(name, defaultValue);
  }
  void WriteProperty(std::string_view name, const platform::Variant& value,
                     const platform::Variant& defaultValue) override {
    writes.emplace_back(name);
    PropertyBag::WriteProperty(name, value, defaultValue);
  }
  mutable std::vector<std::string> reads;
  std::vector<std::string> writes;
};

}  // namespace vk_test
