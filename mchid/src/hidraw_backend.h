#pragma once
// The machine's HID devices through hidapi's hidraw backend. Arrivals and
// removals are seen by a libudev monitor on subsystem "hidraw"; where no
// monitor can be had (no udev in a container, say) the devices are
// enumerated again every second instead.
#include <memory>
#include <string>

#include "hid_backend.h"

namespace mchid {

// nullptr, with a reason, when hidapi cannot be initialised.
std::unique_ptr<HidBackend> OpenHidrawBackend(std::string* error = nullptr);

}  // namespace mchid
