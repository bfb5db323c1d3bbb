/*
 * Keeps a table of numbered handles over one HidBackend and turns the backend's changes into
 * notices to the connected window. Connect probes the window, makes the backend, runs one Refresh
 * and starts the Watch thread, which calls Refresh whenever the backend reports a change or a
 * failed read or write asks for one. Refresh compares the enumerated keys with the table: gone
 * devices are marked unattached and new keys get fresh handles. Handles only grow and entries are
 * never erased, so Info still answers for an unplugged device. mutex_ guards the table,
 * backendMutex_ the backend, and per-device mutexes the lazily opened writer and the optional
 * reader thread.
 */
#include "hid_hub.h"

#include <algorithm>
#include <cstring>

namespace mchid {

namespace {

// The message that does nothing: Connect posts it to learn whether the
// window takes messages.
constexpr std::uint32_t kNoOperation = 0;

}  // namespace

HidHub::HidHub(Poster poster) : poster_(std::move(poster)) {}

HidHub::~HidHub() { Disconnect(); }

bool HidHub::Connect(std::int32_t window, const BackendMaker& makeBackend) {
  // Any old watcher and readers are joined first, so a reconnect never leaves two watchers on one
  // hub.
  Disconnect();
  // If the poster says the window is unknown, nothing has been made yet and the hub stays
  // disconnected.
  if (!poster_(window, kNoOperation, 0, 0)) return false;
  std::unique_ptr<HidBackend> backend = makeBackend();
  if (backend == nullptr) return false;
  backendName_ = backend->name();
  {
    const std::lock_guard lock(backendMutex_);
    backend_ = std::move(backend);
  }
  {
    const std::lock_guard lock(mutex_);
    window_ = window;
  }
  // Disconnect left this true; without clearing it before the thread starts, the new watcher would
  // exit at once.
  stopWatching_ = false;
  // The first enumeration runs on the caller's thread, so devices present at Connect already have
  // handles, and plugged notices posted, when Connect returns.
  Refresh();
  // Watch reads backend_ without the lock, which holds only because the thread starts after
  // backend_ is set.
  watcher_ = std::thread(&HidHub::Watch, this);
  return true;
}

void HidHub::Disconnect() {
  // Stopping the watcher first means no Refresh runs while channels are closed and the backend is
  // reset.
  stopWatching_ = true;
  if (watcher_.joinable()) watcher_.join();
  std::vector<DevicePtr> all;
  {
    const std::lock_guard lock(mutex_);
    // Clearing the window first makes Post drop any notice from a reader that is still ending.
    window_ = 0;
    // Devices are copied out because StopReader joins a reader that itself takes mutex_ to queue
    // reports; joining under that lock could deadlock.
    for (const auto& [handle, device] : devices_) all.push_back(device);
  }
  for (const DevicePtr& device : all) {
    StopReader(*device);
    const std::lock_guard write(device->writeMutex);
    device->writer.reset();
  }
  {
    const std::lock_guard lock(mutex_);
    for (const DevicePtr& device : all) {
      // Entries stay in the table unattached: Info still works, but GetHandle, Read and WriteEx no
      // longer find them.
      device->attached = false;
      device->inputs.clear();
    }
  }
  const std::lock_guard lock(backendMutex_);
  // Reset last, after every channel made from it has been closed.
  backend_.reset();
  backendName_ = "";
}

const char* HidHub::BackendName() const { return backendName_.load(); }

std::int32_t HidHub::GetHandle(std::int32_t vendorId, std::int32_t productId) {
  const std::lock_guard lock(mutex_);
  // The map is ordered by handle, so among matching attached devices the oldest one seen wins; 0
  // means none.
  for (const auto& [handle, device] : devices_) {
    if (device->attached && device->info.vendorId == vendorId &&
        device->info.productId == productId) {
      return handle;
    }
  }
  return 0;
}

void HidHub::SetReadNotify(std::int32_t handle, bool notify) {
  const DevicePtr device = Find(handle);
  if (device == nullptr) return;
  if (!notify) {
    StopReader(*device);
    return;
  }
  const std::lock_guard reader(device->readerMutex);
  // readerMutex is held across this check and the thread start, so two callers cannot start two
  // readers.
  if (device->reader.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    if (!device->attached) return;
  }
  std::unique_ptr<HidChannel> channel = Open(device->info);
  if (channel == nullptr) return;
  // StopReader left this true; the new loop would end at once without the reset.
  device->stopReading = false;
  // std::thread keeps its own copy of the shared pointer, so the Device lives as long as the loop.
  device->reader = std::thread(&HidHub::ReadLoop, this, device, std::move(channel));
}

bool HidHub::Read(std::int32_t handle, std::uint8_t* buffer) {
  const std::lock_guard lock(mutex_);
  const auto it = devices_.find(handle);
  // An unknown handle and an empty queue both give false and leave buffer untouched.
  if (it == devices_.end() || it->second->inputs.empty()) return false;
  std::deque<std::vector<std::uint8_t>>& inputs = it->second->inputs;
  // Every queued report is kBufferSize bytes (ReadLoop builds them so), so the caller's buffer
  // must hold that many.
  std::memcpy(buffer, inputs.front().data(), kBufferSize);
  inputs.pop_front();
  return true;
}

bool HidHub::WriteEx(std::int32_t vendorId, std::int32_t productId, const std::uint8_t* buffer) {
  DevicePtr device;
  {
    const std::lock_guard lock(mutex_);
    // Found under mutex_ but written outside it, so a slow write does not hold up the table.
    for (const auto& [handle, candidate] : devices_) {
      if (candidate->attached && candidate->info.vendorId == vendorId &&
          candidate->info.productId == productId) {
        device = candidate;
        break;
      }
    }
  }
  if (device == nullptr) return false;
  const std::lock_guard write(device->writeMutex);
  // Opened at the first write and reused until a failed write, Refresh or Disconnect closes it.
  if (device->writer == nullptr) device->writer = Open(device->info);
  // A device that cannot be opened or written to is gone or failing: the
  // watcher looks again at once.
  if (device->writer == nullptr || device->writer->Write(buffer, kBufferSize) < 0) {
    device->writer.reset();
    RequestRefresh();
    return false;
  }
  return true;
}

std::optional<DeviceInfo> HidHub::Info(std::int32_t handle) const {
  const DevicePtr device = Find(handle);
  if (device == nullptr) return std::nullopt;
  return device->info;
}

void HidHub::Watch() {
  // Destroyed only after this thread has ended (Disconnect).
  HidBackend* backend = backend_.get();
  while (!stopWatching_) {
    const bool changed = backend->WaitForChange(kPollMs);
    // exchange clears the request before Refresh runs, so a request made during Refresh waits for
    // the next round instead of being lost.
    if (refreshRequested_.exchange(false) || changed) Refresh();
  }
}

// Compares what the backend has now with the table: devices gone are
// notified as unplugged, new ones get a handle and are notified as plugged.
void HidHub::Refresh() {
  std::vector<DeviceInfo> present;
  {
    const std::lock_guard lock(backendMutex_);
    if (backend_ == nullptr) return;
    // Enumerate runs under backendMutex_ only, so a slow enumeration does not block Read or
    // GetHandle.
    present = backend_->Enumerate();
  }
  std::vector<DevicePtr> removed;
  std::vector<std::int32_t> added;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [handle, device] : devices_) {
      // Matching is by key: a device plugged in again has a new key, so it shows up as one removal
      // plus one new handle.
      const bool stillThere =
          device->attached && std::any_of(present.begin(), present.end(), [&](const DeviceInfo& d) {
            return d.key == device->info.key;
          });
      if (device->attached && !stillThere) {
        device->attached = false;
        device->inputs.clear();
        removed.push_back(device);
      }
    }
    for (const DeviceInfo& info : present) {
      // Only attached entries count, so an old unattached entry with the same key does not stop a
      // new handle.
      const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const auto& entry) {
        return entry.second->attached && entry.second->info.key == info.key;
      });
      if (known) continue;
      auto device = std::make_shared<Device>();
      // Handles start at 1, leaving 0 to mean no device.
      device->handle = ++lastHandle_;
      device->info = info;
      devices_[device->handle] = device;
      added.push_back(device->handle);
    }
  }
  // Readers are joined and writers closed outside mutex_, as in Disconnect; the unplugged notice
  // comes after the channels are closed.
  for (const DevicePtr& device : removed) {
    StopReader(*device);
    {
      const std::lock_guard write(device->writeMutex);
      device->writer.reset();
    }
    Post(kUnplugged, device->handle);
  }
  for (const std::int32_t handle : added) Post(kPlugged, handle);
  // One summary notice with handle 0 follows the per-device ones, and only when something changed.
  if (!removed.empty() || !added.empty()) Post(kChanged, 0);
}

void HidHub::ReadLoop(const DevicePtr& device, std::unique_ptr<HidChannel> channel) {
  std::uint8_t data[kReportLength];
  while (!device->stopReading) {
    const int got = channel->Read(data, sizeof data, kPollMs);
    if (got < 0) {  // gone: the watcher tells the window
      RequestRefresh();
      return;
    }
    if (got == 0) continue;
    // The channel's data has no report number: it goes from byte 1 on, byte 0 stays zero, e.g. 8
    // data bytes fill bytes 1 to 8 and the rest stay zero.
    std::vector<std::uint8_t> report(kBufferSize, 0);
    std::copy(data, data + std::min<std::size_t>(static_cast<std::size_t>(got), kReportLength),
              report.begin() + 1);
    {
      const std::lock_guard lock(mutex_);
      // A device unplugged meanwhile ends the loop without queueing, since Refresh already cleared
      // its inputs.
      if (!device->attached) return;
      device->inputs.push_back(std::move(report));
      // At most kInputsKept (64) reports are held; once a slow caller falls behind, the oldest
      // ones are dropped.
      if (device->inputs.size() > kInputsKept) device->inputs.pop_front();
    }
    Post(kReadReady, device->handle);
  }
}

void HidHub::Post(std::uintptr_t notice, std::intptr_t handle) {
  std::int32_t window = 0;
  {
    const std::lock_guard lock(mutex_);
    window = window_;
  }
  // window_ is copied under the lock and posted outside it; with no window connected the notice is
  // dropped.
  if (window != 0) poster_(window, kNotifyMessage, notice, handle);
}

std::unique_ptr<HidChannel> HidHub::Open(const DeviceInfo& info) {
  const std::lock_guard lock(backendMutex_);
  return backend_ != nullptr ? backend_->Open(info) : nullptr;
}

HidHub::DevicePtr HidHub::Find(std::int32_t handle) const {
  const std::lock_guard lock(mutex_);
  const auto it = devices_.find(handle);
  return it != devices_.end() ? it->second : nullptr;
}

void HidHub::StopReader(Device& device) {
  const std::lock_guard reader(device.readerMutex);
  device.stopReading = true;
  // Joining while holding readerMutex keeps SetReadNotify from starting a new reader until the old
  // one has ended.
  if (device.reader.joinable()) device.reader.join();
}

// Only sets a flag; the watcher acts on it within one kPollMs wait.
void HidHub::RequestRefresh() { refreshRequested_ = true; }

}  // namespace mchid
