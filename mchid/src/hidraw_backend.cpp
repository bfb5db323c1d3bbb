/*
 * Wraps hidapi as a HidBackend: enumeration lists every HID device keyed by its hidapi path, and
 * each channel owns a hidapi handle that it closes when destroyed. Changes are seen through a
 * libudev netlink monitor filtered to the hidraw subsystem. If udev or the monitor cannot be set
 * up, WaitForChange sleeps instead and reports a change once a second has passed since the last
 * enumeration.
 */
#include "hidraw_backend.h"

#include <hidapi.h>
#include <libudev.h>
#include <poll.h>

#include <chrono>
#include <cwchar>
#include <thread>

namespace mchid {

namespace {

constexpr auto kPollWithoutMonitor = std::chrono::seconds(1);

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  if (text == nullptr) return narrow;
  for (; *text != L'\0'; ++text) {
    const wchar_t c = *text;
    narrow += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
  }
  return narrow;
}

class HidrawChannel final : public HidChannel {
 public:
  explicit HidrawChannel(hid_device* device) : device_(device) {}
  ~HidrawChannel() override { hid_close(device_); }

  // hidraw sends the report as given: the whole buffer, report number first.
  int Write(const std::uint8_t* report, std::size_t length) override {
    return hid_write(device_, report, length);
  }
  // The card has no numbered reports: hidraw gives the data bytes only.
  int Read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override {
    return hid_read_timeout(device_, report, capacity, timeoutMs);
  }

 private:
  hid_device* const device_;
};

class HidrawBackend final : public HidBackend {
 public:
  HidrawBackend() {
    udev_ = udev_new();
    // Without udev the backend still works, falling back to timed re-enumeration.
    if (udev_ == nullptr) return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
      // A half-made monitor is released, so monitor_ is either fully set up or null.
      if (monitor_ != nullptr) udev_monitor_unref(monitor_);
      monitor_ = nullptr;
    }
  }
  ~HidrawBackend() override {
    if (monitor_ != nullptr) udev_monitor_unref(monitor_);
    if (udev_ != nullptr) udev_unref(udev_);
    // Pairs with the hid_init in OpenHidrawBackend.
    hid_exit();
  }

  const char* name() const override { return "hidraw"; }

  std::vector<DeviceInfo> Enumerate() override {
    // Stamped before enumerating; the fallback in WaitForChange measures from this time.
    lastEnumeration_ = std::chrono::steady_clock::now();
    std::vector<DeviceInfo> devices;
    // Vendor and product 0 ask hidapi for every device.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d != nullptr; d = d->next) {
      // The path becomes the key that Open uses later; a null serial becomes "" through Narrow.
      devices.push_back({d->path, d->vendor_id, d->product_id, Narrow(d->serial_number)});
    }
    hid_free_enumeration(list);
    return devices;
  }

  // Any hidraw event may be an arrival or a removal: drain them and let the
  // caller enumerate again (sysfs is gone by "remove", the path is not).
  bool WaitForChange(int timeoutMs) override {
    if (monitor_ == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      // E.g. with the hub's 50 ms waits, about every twentieth call returns true, and the Refresh
      // that follows resets the stamp.
      return std::chrono::steady_clock::now() - lastEnumeration_ >= kPollWithoutMonitor;
    }
    pollfd watched{udev_monitor_get_fd(monitor_), POLLIN, 0};
    // A time-out and a poll error both count as no change.
    if (poll(&watched, 1, timeoutMs) <= 0) return false;
    bool changed = false;
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
      udev_device_unref(device);
      changed = true;
    }
    return changed;
  }

  std::unique_ptr<HidChannel> Open(const DeviceInfo& device) override {
    // A device that is gone by now fails to open and gives null.
    hid_device* opened = hid_open_path(device.key.c_str());
    if (opened == nullptr) return nullptr;
    return std::make_unique<HidrawChannel>(opened);
  }

 private:
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
  std::chrono::steady_clock::time_point lastEnumeration_{};
};

}  // namespace

std::unique_ptr<HidBackend> OpenHidrawBackend(std::string* error) {
  if (hid_init() != 0) {
    if (error != nullptr) *error = "hidapi cannot be initialised";
    return nullptr;
  }
  return std::make_unique<HidrawBackend>();
}

}  // namespace mchid
