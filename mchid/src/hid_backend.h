#pragma once
// One source of HID devices: the hidraw devices of the machine, or the
// simulated card. The device table (hid_hub.h) does the rest.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mchid {

struct DeviceInfo {
  std::string key;  // tells attached devices apart; a device plugged in again gets a new one
  std::int32_t vendorId = 0;
  std::int32_t productId = 0;
  std::string serial;
};

// An open device. Write and Read may run at once on two channels of one
// device (the reader has its own), never on one channel.
class HidChannel {
 public:
  virtual ~HidChannel() = default;
  // Sends the report; the bytes written, or -1 when the device is gone or
  // does not answer.
  virtual int Write(const std::uint8_t* report, std::size_t length) = 0;
  // Waits up to timeoutMs for an input report (data bytes only); its length,
  // 0 on time-out, -1 when the device is gone.
  virtual int Read(std::uint8_t* report, std::size_t capacity, int timeoutMs) = 0;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  virtual const char* name() const = 0;
  // The devices attached now.
  virtual std::vector<DeviceInfo> Enumerate() = 0;
  // Waits up to timeoutMs; true when the devices may have changed.
  virtual bool WaitForChange(int timeoutMs) = 0;
  // nullptr when the device cannot be opened (or is gone).
  virtual std::unique_ptr<HidChannel> Open(const DeviceInfo& device) = 0;
};

}  // namespace mchid
