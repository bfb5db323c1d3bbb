#pragma once
// The devices of one backend as the library's functions see them: a handle
// per device seen, the notifications to the connected window, the output
// reports and the input reports kept for Read.
//
// Threads: a watcher follows the backend's changes (one enumeration at
// Connect, then each time the backend says the devices may have changed or
// a failed read or write says a device went away); each device with read
// notification on has a reader. They only post notifications; the window's
// own thread runs them.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hid_backend.h"
#include "mchid/mchid.h"

namespace mchid {

class HidHub {
 public:
  // Posts a window message; false when the window is not known.
  using Poster = std::function<bool(std::int32_t window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam)>;

  // Input reports kept per device for a reader that does not keep up.
  static constexpr std::size_t kInputsKept = 64;
  // How long a watcher or reader waits before looking at its stop flag.
  static constexpr int kPollMs = 50;

  explicit HidHub(Poster poster);
  ~HidHub();
  HidHub(const HidHub&) = delete;
  HidHub& operator=(const HidHub&) = delete;

  using BackendMaker = std::function<std::unique_ptr<HidBackend>()>;

  // Connects the window (after disconnecting any other) to the devices of
  // the backend made by `makeBackend`. False, with nothing started, when the
  // window does not take messages (the backend is then not made) or no
  // backend can be made.
  bool Connect(std::int32_t window, const BackendMaker& makeBackend);
  void Disconnect();
  // The backend's name while connected, else "".
  const char* BackendName() const;

  std::int32_t GetHandle(std::int32_t vendorId, std::int32_t productId);
  void SetReadNotify(std::int32_t handle, bool notify);
  bool Read(std::int32_t handle, std::uint8_t* buffer);
  bool WriteEx(std::int32_t vendorId, std::int32_t productId, const std::uint8_t* buffer);
  // What the device of the handle was; empty for a handle never given.
  std::optional<DeviceInfo> Info(std::int32_t handle) const;

 private:
  struct Device {
    std::int32_t handle = 0;
    DeviceInfo info;
    bool attached = true;                          // under the hub's lock
    std::deque<std::vector<std::uint8_t>> inputs;  // under the hub's lock
    std::mutex writeMutex;                         // one writer at a time
    std::unique_ptr<HidChannel> writer;            // opened at the first write
    std::mutex readerMutex;                        // the reader thread object
    std::thread reader;
    std::atomic<bool> stopReading{false};
  };
  using DevicePtr = std::shared_ptr<Device>;

  void Watch();
  void Refresh();
  void ReadLoop(const DevicePtr& device, std::unique_ptr<HidChannel> channel);
  void Post(std::uintptr_t notice, std::intptr_t handle);
  std::unique_ptr<HidChannel> Open(const DeviceInfo& info);
  DevicePtr Find(std::int32_t handle) const;
  static void StopReader(Device& device);
  void RequestRefresh();

  const Poster poster_;
  mutable std::mutex mutex_;  // the table below
  std::map<std::int32_t, DevicePtr> devices_;
  std::int32_t lastHandle_ = 0;
  std::int32_t window_ = 0;

  std::mutex backendMutex_;  // the backend is used by the watcher and the callers
  std::unique_ptr<HidBackend> backend_;
  std::atomic<const char*> backendName_{""};

  std::thread watcher_;
  std::atomic<bool> stopWatching_{false};
  std::atomic<bool> refreshRequested_{false};
};

}  // namespace mchid
