/*
 * Keeps the simulated card's state in one memory-mapped file that several processes share: a
 * header holding a change counter, then a fixed array of device slots. Open maps the file and
 * resets it when its header does not match. Plug, Unplug, Input and Stall all go through Modify,
 * which finds the slot under an exclusive flock, applies the change, bumps the counter and wakes
 * futex waiters. The readers take a shared lock, and WaitForChange sleeps until the counter
 * differs from a value read earlier with Changes. A slot's generation grows with each plug, so a
 * (slot, generation) pair tells a reader whether the device it saw is still the same one.
 */
#include "mchid/simhid.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/device_file.h"
#include "platform/paths.h"

namespace mchid {

namespace {

constexpr char kMagic[8] = {'V', 'K', 'S', 'I', 'M', 'H', 'I', 'D'};
constexpr std::uint32_t kVersion = 1;

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t slotCount;
  // Only a successful Modify increments it. WaitForChange compares it against the caller's seen
  // value.
  std::uint32_t changes;  // futex word
  std::uint32_t reserved[3];
};
static_assert(sizeof(Header) == 32);

// A generation of 0 marks a slot never used. An unplugged slot keeps its generation and
// identifiers, so a later Plug of the same vendor and product reuses it.
struct Slot {
  std::uint32_t plugged;
  std::uint32_t generation;
  std::int32_t vendorId;
  std::int32_t productId;
  char serial[kSimSerialLength + 1];
  std::uint32_t stallMs;
  std::uint32_t frameMicros;
  std::uint32_t inputCount;
  std::uint32_t reserved;
  std::uint8_t inputLength[kSimInputRing];
  std::uint8_t inputs[kSimInputRing][kReportLength];
};

// The mapping always has this size. IsStateFile's slotCount check rejects a file laid out for a
// different slot count.
constexpr std::size_t kFileSize = sizeof(Header) + kSimSlots * sizeof(Slot);

// Held for every access of the slots: the program and vkhidsim are other
// processes.
class FileLock {
 public:
  // The destructor releases the lock at scope end, so every return inside the scope unlocks.
  FileLock(int fd, int kind) : fd_(fd) { flock(fd_, kind); }
  ~FileLock() { flock(fd_, LOCK_UN); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

Header* HeaderOf(unsigned char* mapping) { return reinterpret_cast<Header*>(mapping); }
Slot* SlotsOf(unsigned char* mapping) { return reinterpret_cast<Slot*>(mapping + sizeof(Header)); }

bool IsStateFile(const unsigned char* mapping) {
  Header header;
  std::memcpy(&header, mapping, sizeof header);
  return std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.version == kVersion &&
         header.slotCount == kSimSlots;
}

// Changes loads the counter without taking the file lock, so loads and increments go through
// atomic_ref.
std::atomic_ref<std::uint32_t> ChangesOf(unsigned char* mapping) {
  return std::atomic_ref<std::uint32_t>(HeaderOf(mapping)->changes);
}

SimDevice DeviceOf(const Slot& slot, int index) {
  SimDevice device;
  device.slot = index;
  device.generation = slot.generation;
  device.id = {slot.vendorId, slot.productId};
  // A serial may fill its whole buffer, so strnlen bounds the read to the buffer's size.
  device.serial.assign(slot.serial, strnlen(slot.serial, sizeof slot.serial));
  device.stallMs = slot.stallMs;
  device.frameMicros = slot.frameMicros;
  return device;
}

}  // namespace

std::filesystem::path SimulatedCardDir() { return platform::SimulatedDeviceDir("VK_SIMHID_DIR"); }

std::optional<SimCardFile> SimCardFile::Open(const std::filesystem::path& folder,
                                             std::string* error) {
  const std::optional<platform::MappedDeviceFile> file =
      platform::MapDeviceFile(folder, kSimStateFileName, kFileSize, error);
  if (!file) return std::nullopt;
  // Checking and resetting under the exclusive lock means a second process opening at the same
  // time sees the finished header and leaves it alone.
  const FileLock lock(file->fd, LOCK_EX);
  unsigned char* bytes = file->bytes;
  // A new file, or one of another version: no device plugged in.
  if (!IsStateFile(bytes)) {
    // Zeroing gives every slot generation 0 and plugged 0, so all slots count as unused.
    std::memset(bytes, 0, kFileSize);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.slotCount = kSimSlots;
    std::memcpy(bytes, &header, sizeof header);
  }
  return SimCardFile(file->fd, bytes);
}

// The moved-from object is left with -1 and nullptr, so its destructor releases nothing.
SimCardFile::SimCardFile(SimCardFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), mapping_(std::exchange(other.mapping_, nullptr)) {}

SimCardFile::~SimCardFile() {
  if (mapping_ != nullptr) munmap(mapping_, kFileSize);
  if (fd_ >= 0) close(fd_);
}

// Runs change(slot) on the slot of these identifiers under the lock; when
// it reports a change, waiting processes are woken.
template <class Change>
bool SimCardFile::Modify(SimDeviceId id, Change&& change) {
  // own ends as the last used slot with these identifiers, and unused as the first never-used
  // slot. The change decides which of the two it touches.
  bool changed = false;
  {
    const FileLock lock(fd_, LOCK_EX);
    Slot* slots = SlotsOf(mapping_);
    Slot* own = nullptr;
    Slot* unused = nullptr;
    for (int i = 0; i < kSimSlots; ++i) {
      Slot& slot = slots[i];
      if (slot.generation != 0 && slot.vendorId == id.vendorId && slot.productId == id.productId) {
        own = &slot;
      } else if (slot.generation == 0 && unused == nullptr) {
        unused = &slot;
      }
    }
    changed = change(own, unused);
    if (changed) ChangesOf(mapping_).fetch_add(1);
  }
  // The wake happens after the lock is released. INT_MAX wakes every waiter, and because the
  // mapping is shared, waiters in other processes wake too.
  if (changed) {
    syscall(SYS_futex, &HeaderOf(mapping_)->changes, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
  }
  return changed;
}

bool SimCardFile::Plug(SimDeviceId id, const std::string& serial, std::uint32_t frameMicros) {
  return Modify(id, [&](Slot* own, Slot* unused) {
    // Plug fails only when the identifiers have no slot and no slot is free. For example, slot 0
    // unplugged at generation 2 with the same identifiers is reused at generation 3.
    Slot* slot = own != nullptr ? own : unused;
    if (slot == nullptr) return false;
    // The generation is read before memset clears it. A fresh slot goes from 0 to 1, so a plugged
    // slot has a nonzero generation, which Modify takes as "used".
    const std::uint32_t generation = slot->generation + 1;
    std::memset(slot, 0, sizeof *slot);
    slot->plugged = 1;
    slot->generation = generation;
    slot->vendorId = id.vendorId;
    slot->productId = id.productId;
    // The slot was just zeroed and strncpy writes at most kSimSerialLength bytes, so the last byte
    // of the buffer stays a terminator.
    std::strncpy(slot->serial, serial.c_str(), kSimSerialLength);
    slot->frameMicros = frameMicros;
    return true;
  });
}

bool SimCardFile::Unplug(SimDeviceId id) {
  return Modify(id, [](Slot* own, Slot*) {
    if (own == nullptr || own->plugged == 0) return false;
    own->plugged = 0;
    return true;
  });
}

bool SimCardFile::Input(SimDeviceId id, std::span<const std::uint8_t> report) {
  // The first byte is not stored. A 5-byte report is kept as 4 bytes at ring position inputCount %
  // kSimInputRing.
  if (report.size() < 2 || report.size() > kBufferSize) return false;
  return Modify(id, [&](Slot* own, Slot*) {
    if (own == nullptr || own->plugged == 0) return false;
    const std::size_t at = own->inputCount % kSimInputRing;
    const std::span<const std::uint8_t> data = report.subspan(1);
    own->inputLength[at] = static_cast<std::uint8_t>(data.size());
    // Clearing the row first means a shorter report leaves none of the previous report's bytes
    // behind.
    std::memset(own->inputs[at], 0, kReportLength);
    std::copy(data.begin(), data.end(), own->inputs[at]);
    ++own->inputCount;
    return true;
  });
}

bool SimCardFile::Stall(SimDeviceId id, std::uint32_t ms) {
  return Modify(id, [ms](Slot* own, Slot*) {
    if (own == nullptr || own->plugged == 0) return false;
    own->stallMs = ms;
    return true;
  });
}

std::vector<SimDevice> SimCardFile::Plugged() const {
  std::vector<SimDevice> devices;
  const FileLock lock(fd_, LOCK_SH);
  const Slot* slots = SlotsOf(mapping_);
  for (int i = 0; i < kSimSlots; ++i) {
    if (slots[i].plugged != 0) devices.push_back(DeviceOf(slots[i], i));
  }
  return devices;
}

std::uint32_t SimCardFile::Changes() const { return ChangesOf(mapping_).load(); }

void SimCardFile::WaitForChange(std::uint32_t seen, int timeoutMs) const {
  // 1500 ms becomes {1, 500000000}. The wait returns at once if the counter no longer equals seen,
  // and otherwise on a wake or when the timeout ends.
  const timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000};
  syscall(SYS_futex, &HeaderOf(mapping_)->changes, FUTEX_WAIT, seen, &timeout, nullptr, 0);
}

std::optional<SimDevice> SimCardFile::Current(int slot, std::uint32_t generation) const {
  if (slot < 0 || slot >= kSimSlots) return std::nullopt;
  const FileLock lock(fd_, LOCK_SH);
  const Slot& own = SlotsOf(mapping_)[slot];
  if (own.plugged == 0 || own.generation != generation) return std::nullopt;
  return DeviceOf(own, slot);
}

std::uint32_t SimCardFile::InputCount(int slot) const {
  if (slot < 0 || slot >= kSimSlots) return 0;
  const FileLock lock(fd_, LOCK_SH);
  return SlotsOf(mapping_)[slot].inputCount;
}

std::optional<std::vector<std::uint8_t>> SimCardFile::InputData(int slot,
                                                                std::uint32_t index) const {
  if (slot < 0 || slot >= kSimSlots) return std::nullopt;
  const FileLock lock(fd_, LOCK_SH);
  const Slot& own = SlotsOf(mapping_)[slot];
  // Only the last kSimInputRing inputs are kept. With inputCount equal to kSimInputRing + 3,
  // indices 3 to inputCount - 1 are readable, and older ones have been overwritten.
  if (index >= own.inputCount || own.inputCount - index > kSimInputRing) return std::nullopt;
  const std::size_t at = index % kSimInputRing;
  return std::vector<std::uint8_t>(own.inputs[at], own.inputs[at] + own.inputLength[at]);
}

void RemoveSimulatedCardFiles(const std::filesystem::path& folder) {
  // The error_code overloads make a missing file a silent no-op instead of an exception.
  std::error_code ignored;
  std::filesystem::remove(folder / kSimStateFileName, ignored);
  std::filesystem::remove(folder / kSimTraceFileName, ignored);
}

}  // namespace mchid
