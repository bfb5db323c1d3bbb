#pragma once
// An append-only file of fixed-size, time-stamped records that several
// processes write and read at once: the traces of the simulated devices.
//
// Layout: a 64-byte header (RecordLogHeader), then the records. The file is
// mapped shared, reserved once at its size limit, and grows under the
// mapping in chunks, so an append never remaps and costs a few stores. A
// slot is claimed by an atomic increment of the header's count; its writer
// fills it and marks it filled last, with a byte of its own record type, so
// a reader (or a writer killed half-way) never mistakes a half-written slot
// for a record. Records past the limit are counted as dropped.
//
// A log of another format, or one that is full, is replaced by a new, empty
// one when a writer opens it (by rename: a process still writing the old
// file keeps its own until it closes; its records go with it).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct RecordLogHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t recordSize;
  std::int64_t frequency;  // counter ticks per second of the time stamps
  std::uint64_t claimed;   // record slots handed out so far (atomic, across processes)
  std::uint64_t dropped;   // records past the size limit (atomic)
  std::uint8_t reserved[24];
};
static_assert(sizeof(RecordLogHeader) == 64);

// What tells one kind of log from another.
struct RecordLogFormat {
  char magic[8];
  std::uint32_t version;
  std::uint32_t recordSize;
};

class RecordLogWriter {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;
  static constexpr std::size_t kChunk = std::size_t{1} << 20;

  // Opens (or starts) the log; empty with a reason on failure.
  static std::optional<RecordLogWriter> Open(const std::filesystem::path& file,
                                             const RecordLogFormat& format, std::size_t limitBytes,
                                             std::string* error = nullptr);
  RecordLogWriter(RecordLogWriter&& other) noexcept;
  RecordLogWriter& operator=(RecordLogWriter&&) = delete;
  RecordLogWriter(const RecordLogWriter&) = delete;
  RecordLogWriter& operator=(const RecordLogWriter&) = delete;
  ~RecordLogWriter();

  // A zero-filled slot for one record, or nullptr when the log is full (the
  // record is then counted as dropped). The caller fills it, its marker last.
  void* Claim() {
    const std::uint64_t slot = ClaimSlot();
    const std::size_t end = sizeof(RecordLogHeader) + (slot + 1) * recordSize_;
    if (end > available_ && !Grow(end)) [[unlikely]] {
      CountDropped();
      return nullptr;
    }
    return mapping_ + sizeof(RecordLogHeader) + slot * recordSize_;
  }
  // The same without growing the file: only memory stores, so a signal
  // handler may call it. A record that does not fit the grown part is dropped.
  void* ClaimWithoutGrowing() {
    const std::uint64_t slot = ClaimSlot();
    const std::size_t end = sizeof(RecordLogHeader) + (slot + 1) * recordSize_;
    if (end > available_) {
      CountDropped();
      return nullptr;
    }
    return mapping_ + sizeof(RecordLogHeader) + slot * recordSize_;
  }

 private:
  RecordLogWriter(int fd, unsigned char* mapping, std::size_t limit, std::size_t available,
                  std::size_t recordSize)
      : fd_(fd), mapping_(mapping), limit_(limit), available_(available), recordSize_(recordSize) {}
  RecordLogHeader* header() const { return reinterpret_cast<RecordLogHeader*>(mapping_); }
  std::uint64_t ClaimSlot();
  void CountDropped();
  bool Grow(std::size_t end);

  int fd_;
  unsigned char* mapping_;
  std::size_t limit_;
  std::size_t available_;  // bytes of the file known to exist
  std::size_t recordSize_;
};

struct RecordLogContents {
  std::int64_t frequency = 0;
  std::uint64_t dropped = 0;
  std::size_t recordSize = 0;
  // The claimed slots that the file holds, filled or not, in order.
  std::vector<unsigned char> slotBytes;

  std::size_t count() const { return recordSize == 0 ? 0 : slotBytes.size() / recordSize; }
  std::span<const unsigned char> slot(std::size_t index) const {
    return {slotBytes.data() + index * recordSize, recordSize};
  }
};

// Reads a log of the given format. Empty with a reason when the file is
// missing, too short, or of another format.
std::optional<RecordLogContents> ReadRecordLog(const std::filesystem::path& file,
                                               const RecordLogFormat& format,
                                               std::string* error = nullptr);

}  // namespace platform
