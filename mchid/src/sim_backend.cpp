/*
 * Backs the hub with the simulated card kept in a SimCardFile in one folder. Enumerate lists the
 * plugged slots under keys "sim/slot/generation", so a replug with a new generation is a new
 * device; Open parses the key back and gives each channel its own SimCardFile. A channel's Write
 * checks that its device is still current, imitates a stalled card, spaces reports one frame apart
 * and appends them to the report trace. Read follows the slot's input ring from the count it saw
 * when opened, waiting on the file's change counter.
 */
#include "sim_backend.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/clock.h"
#include "report_trace_writer.h"

namespace mchid {

namespace {

std::string KeyOf(const SimDevice& device) {
  return "sim/" + std::to_string(device.slot) + "/" + std::to_string(device.generation);
}

bool ParseKey(const std::string& key, int& slot, std::uint32_t& generation) {
  // Any key not made by KeyOf gives false, so Open returns null for it.
  return std::sscanf(key.c_str(), "sim/%d/%u", &slot, &generation) == 2;
}

void SleepUntil(std::int64_t ticks) {
  const timespec until{static_cast<time_t>(ticks / platform::kCounterFrequency),
                       static_cast<long>(ticks % platform::kCounterFrequency) * 100};
  // The deadline is absolute, so a wait cut short by a signal resumes toward the same time.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// One opened simulated device, with its own view of the state file (a
// file lock is shared by everything that uses one descriptor).
class SimChannel final : public HidChannel {
 public:
  SimChannel(std::filesystem::path folder, SimCardFile state, SimDevice device)
      : folder_(std::move(folder)),
        state_(std::move(state)),
        device_(std::move(device)),
        consumed_(state_.InputCount(device_.slot)) {}

  int Write(const std::uint8_t* report, std::size_t length) override {
    const std::optional<SimDevice> now = state_.Current(device_.slot, device_.generation);
    // The slot was emptied or replugged under a new generation, so this channel's device is gone
    // and the hub refreshes.
    if (!now) {
      errno = ENODEV;
      return -1;
    }
    if (now->stallMs != 0) {  // a card that does not take the report: the write times out
      std::this_thread::sleep_for(std::chrono::milliseconds(now->stallMs));
      errno = ETIMEDOUT;
      return -1;
    }
    // Opened at the first write that passes the checks; if it fails, this write fails with EIO and
    // the next write tries again.
    if (!trace_) {
      if (auto opened = ReportTraceWriter::Open(folder_ / kSimTraceFileName)) {
        trace_.emplace(std::move(*opened));
      } else {
        errno = EIO;
        return -1;
      }
    }
    // The card takes one report per frame: a report comes at the next free one.
    const std::int64_t frame =
        std::int64_t{now->frameMicros} * platform::kCounterFrequency / 1'000'000;
    if (platform::CounterNow() < nextFrame_) SleepUntil(nextFrame_);
    // Measured after any sleep, so reports stay at least one frame apart even when the writer is
    // late.
    nextFrame_ = platform::CounterNow() + frame;
    trace_->Append(device_.id.vendorId, device_.id.productId, report, length);
    return static_cast<int>(length);
  }

  int Read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override {
    const std::int64_t deadline =
        platform::CounterNow() + std::int64_t{timeoutMs} * platform::kCounterFrequency / 1000;
    for (;;) {
      // Read before looking, so that a change made in between ends the wait.
      const std::uint32_t seen = state_.Changes();
      if (!state_.Current(device_.slot, device_.generation)) return -1;
      const std::uint32_t count = state_.InputCount(device_.slot);
      if (count > consumed_) {
        // A reader lapped by the ring goes on with the oldest report kept.
        if (count - consumed_ > kSimInputRing) consumed_ = count - kSimInputRing;
        const std::optional<std::vector<std::uint8_t>> data =
            state_.InputData(device_.slot, consumed_++);
        if (data) {
          const std::size_t length = std::min(capacity, data->size());
          std::copy_n(data->begin(), length, report);
          return static_cast<int>(length);
        }
        continue;
      }
      const std::int64_t left = deadline - platform::CounterNow();
      if (left <= 0) return 0;
      // Ticks left are turned into whole milliseconds plus one, so the wait never rounds down to
      // zero: e.g. 5'500 ticks give 0 + 1 = 1 ms.
      state_.WaitForChange(seen, static_cast<int>(left / (platform::kCounterFrequency / 1000)) + 1);
    }
  }

 private:
  const std::filesystem::path folder_;
  SimCardFile state_;
  const SimDevice device_;
  std::uint32_t consumed_;  // input reports of the slot already taken
  std::optional<ReportTraceWriter> trace_;
  std::int64_t nextFrame_ = 0;
};

}  // namespace

std::unique_ptr<HidBackend> SimBackend::Open(const std::filesystem::path& folder,
                                             std::string* error) {
  std::optional<SimCardFile> state = SimCardFile::Open(folder, error);
  if (!state) return nullptr;
  return std::unique_ptr<HidBackend>(new SimBackend(folder, std::move(*state)));
}

std::vector<DeviceInfo> SimBackend::Enumerate() {
  // Records the change count this list was taken at, for WaitForChange to compare against.
  seen_ = state_.Changes();
  std::vector<DeviceInfo> devices;
  for (const SimDevice& device : state_.Plugged()) {
    devices.push_back({KeyOf(device), device.id.vendorId, device.id.productId, device.serial});
  }
  return devices;
}

bool SimBackend::WaitForChange(int timeoutMs) {
  // Waits only while nothing has changed since Enumerate; it keeps returning true until the next
  // Enumerate takes the new count.
  if (state_.Changes() == seen_) state_.WaitForChange(seen_, timeoutMs);
  return state_.Changes() != seen_;
}

std::unique_ptr<HidChannel> SimBackend::Open(const DeviceInfo& device) {
  int slot = 0;
  std::uint32_t generation = 0;
  if (!ParseKey(device.key, slot, generation)) return nullptr;
  std::optional<SimCardFile> own = SimCardFile::Open(folder_);
  if (!own) return nullptr;
  // A stale generation, meaning the slot was replugged after enumeration, gives null.
  std::optional<SimDevice> current = own->Current(slot, generation);
  if (!current) return nullptr;
  return std::make_unique<SimChannel>(folder_, std::move(*own), std::move(*current));
}

}  // namespace mchid
