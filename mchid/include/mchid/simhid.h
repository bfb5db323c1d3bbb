#pragma once
// The simulated USB card: the stand-in that libmchid.so serves with
// VK_HID=sim, driven from outside the program (vkhidsim, tests) through files
// in its folder:
//   "simhid.state"  the simulated devices (up to kSimSlots, one per vendor
//                   and product), whether each is plugged in, its serial
//                   number, the input reports sent to the program and the
//                   card's faults; mapped shared, so the program sees a
//                   change at once
//   "simhid.trace"  every output report the program writes (mchid/trace.h)
// Folder: $VK_SIMHID_DIR when set, else the simulated port's folder
// ($VK_SIMPORT_DIR, $XDG_RUNTIME_DIR/vksetup or /tmp/vksetup-<uid>).
//
// A simulated device takes one output report per USB frame (1 ms by
// default), as a full-speed interrupt endpoint does: a faster writer waits.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mchid/mchid.h"

namespace mchid {

inline constexpr const char* kSimStateFileName = "simhid.state";
inline constexpr const char* kSimTraceFileName = "simhid.trace";
inline constexpr int kSimSlots = 4;
inline constexpr std::size_t kSimSerialLength = 31;
inline constexpr int kSimInputRing = 16;  // input reports kept for a slow reader
inline constexpr std::uint32_t kSimDefaultFrameMicros = 1000;
inline constexpr const char* kSimDefaultSerial = "SIM001";

std::filesystem::path SimulatedCardDir();

struct SimDeviceId {
  std::int32_t vendorId = kCardVendorId;
  std::int32_t productId = kCardProductId;
  friend bool operator==(const SimDeviceId&, const SimDeviceId&) = default;
};

// One plugged-in device as the library sees it.
struct SimDevice {
  int slot = 0;
  std::uint32_t generation = 0;  // counts the plug-ins of the slot: a new one is a new device
  SimDeviceId id;
  std::string serial;
  std::uint32_t stallMs = 0;
  std::uint32_t frameMicros = kSimDefaultFrameMicros;
};

// The state file, mapped. Every change is made under the file's lock and
// wakes the processes waiting for one.
class SimCardFile {
 public:
  // Opens the file in the folder, creating both when missing.
  static std::optional<SimCardFile> Open(const std::filesystem::path& folder,
                                         std::string* error = nullptr);
  SimCardFile(SimCardFile&& other) noexcept;
  SimCardFile& operator=(SimCardFile&&) = delete;
  SimCardFile(const SimCardFile&) = delete;
  SimCardFile& operator=(const SimCardFile&) = delete;
  ~SimCardFile();

  // --- the driving side --------------------------------------------------
  // Plugs the device in (again: then it is a new device). The serial number
  // is cut to kSimSerialLength characters. False when every slot is taken by
  // other identifiers.
  bool Plug(SimDeviceId id, const std::string& serial,
            std::uint32_t frameMicros = kSimDefaultFrameMicros);
  // False when the device is not plugged in.
  bool Unplug(SimDeviceId id);
  // An input report as the program's buffer gets it: byte 0 the report
  // number (0), then 1 to kReportLength data bytes. False when the device is
  // not plugged in or the report has no data or does not fit.
  bool Input(SimDeviceId id, std::span<const std::uint8_t> report);
  // From now on each write to the device waits ms milliseconds and fails, as
  // with a card that stopped answering; 0 makes it answer again. False when
  // the device is not plugged in.
  bool Stall(SimDeviceId id, std::uint32_t ms);

  // --- the library's side ------------------------------------------------
  std::vector<SimDevice> Plugged() const;
  // A counter that every change raises.
  std::uint32_t Changes() const;
  // Waits until Changes() is no longer `seen`, at most timeoutMs.
  void WaitForChange(std::uint32_t seen, int timeoutMs) const;
  // The device as it is now, if it is still that plug-in of the slot.
  std::optional<SimDevice> Current(int slot, std::uint32_t generation) const;
  // Input reports given to the slot so far, and the data bytes of one of
  // them (empty when it is no longer kept).
  std::uint32_t InputCount(int slot) const;
  std::optional<std::vector<std::uint8_t>> InputData(int slot, std::uint32_t index) const;

 private:
  SimCardFile(int fd, unsigned char* mapping) : fd_(fd), mapping_(mapping) {}
  template <class Change>
  bool Modify(SimDeviceId id, Change&& change);

  int fd_;
  unsigned char* mapping_;
};

// Removes the state file and the trace.
void RemoveSimulatedCardFiles(const std::filesystem::path& folder);

}  // namespace mchid
