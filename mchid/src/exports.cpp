// The C entry points of libmchid.so.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hid_hub.h"
#include "hidraw_backend.h"
#include "mchid/mchid.h"
#include "mchid/simhid.h"
#include "platform/messagebox.h"
#include "platform/window_message.h"
#include "sim_backend.h"

namespace {

// One table per process, as there is one USB bus. Never destroyed: a call
// from another library's exit code still finds it.
mchid::HidHub& Hub() {
  // Function-local static initialisation builds the hub once, even when the first calls race;
  // every entry point below goes through it.
  static auto* hub = new mchid::HidHub(&platform::PostWindowMessage);
  return *hub;
}

void Tell(const std::string& text) {
  platform::ShowMessage(text, "libmchid", platform::Buttons::Ok, platform::Icon::Warning);
}

// The devices chosen by VK_HID; a source that cannot be opened is told.
std::unique_ptr<mchid::HidBackend> ChosenBackend() {
  // An unset VK_HID and an empty one both pick hidraw without a message; any value other than
  // "sim" warns, then still uses hidraw.
  const char* chosen = std::getenv("VK_HID");
  const std::string mode = chosen != nullptr ? chosen : "";
  std::string error;
  if (mode == "sim") {
    std::unique_ptr<mchid::HidBackend> sim =
        mchid::SimBackend::Open(mchid::SimulatedCardDir(), &error);
    // A null backend goes back to HidHub::Connect, which then fails, so Connect returns 0 after
    // this warning.
    if (sim == nullptr) Tell("The simulated USB card cannot be set up (" + error + ").");
    return sim;
  }
  if (!mode.empty()) {
    Tell("VK_HID=" + mode + " is not sim: the USB devices of the machine are used.");
  }
  std::unique_ptr<mchid::HidBackend> hidraw = mchid::OpenHidrawBackend(&error);
  if (hidraw == nullptr) Tell("The USB devices cannot be reached (" + error + ").");
  return hidraw;
}

}  // namespace

extern "C" {

// 1 only when the window took the probe message and a backend was made; any earlier connection is
// dropped first.
std::int32_t Connect(std::int32_t window) { return Hub().Connect(window, &ChosenBackend) ? 1 : 0; }

std::int32_t Disconnect() {
  Hub().Disconnect();
  return 1;
}

std::int32_t GetHandle(std::int32_t vendorId, std::int32_t productId) {
  return Hub().GetHandle(vendorId, productId);
}

void SetReadNotify(std::int32_t handle, std::int32_t notify) {
  Hub().SetReadNotify(handle, notify != 0);
}

std::int32_t Read(std::int32_t handle, std::uint8_t* buffer) {
  // A null buffer is refused before the hub is asked, so no queued report is lost; 0 also means
  // nothing was waiting.
  return buffer != nullptr && Hub().Read(handle, buffer) ? 1 : 0;
}

std::int32_t WriteEx(std::int32_t vendorId, std::int32_t productId, std::uint8_t* buffer) {
  return buffer != nullptr && Hub().WriteEx(vendorId, productId, buffer) ? 1 : 0;
}

std::int32_t GetVendorID(std::int32_t handle) {
  const auto info = Hub().Info(handle);
  return info ? info->vendorId : 0;
}

std::int32_t GetProductID(std::int32_t handle) {
  const auto info = Hub().Info(handle);
  return info ? info->productId : 0;
}

std::int32_t GetSerialNumber(std::int32_t handle, char* buffer, std::int32_t length) {
  const auto info = Hub().Info(handle);
  if (!info || buffer == nullptr || length <= 0) return 0;
  // The serial is cut to length with no terminating zero added, e.g. a 12-character serial into 8
  // bytes copies and returns 8.
  const std::size_t count = std::min(info->serial.size(), static_cast<std::size_t>(length));
  std::memcpy(buffer, info->serial.data(), count);
  return static_cast<std::int32_t>(count);
}

// "" while not connected, because Disconnect clears the name.
const char* Mchid_Backend() { return Hub().BackendName(); }
}
