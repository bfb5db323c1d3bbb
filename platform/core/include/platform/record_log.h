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
// A log of another format, or one that is full, is put aside for a new one
// when a writer opens it (by rename: a process still writing the old file
// keeps its own). Readers stream it (RecordLogReader; record_log_stream.h
// for the records of one format, decoded).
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

// Reads a log a batch of slots at a time, so that a log of any size is read
// in bounded memory. Slots come in the order they were claimed, filled or
// not (the record's own marker tells); a slot cut short at the end of the
// file is left out, and so is the rest of a file that shrinks while it is
// read.
class RecordLogReader {
 public:
  // Empty with a reason (naming the file) when it is missing, a folder,
  // too short for a header, of another format, or has no counter frequency.
  static std::optional<RecordLogReader> Open(const std::filesystem::path& file,
                                             const RecordLogFormat& format,
                                             std::string* error = nullptr);
  RecordLogReader(RecordLogReader&& other) noexcept;
  RecordLogReader& operator=(RecordLogReader&&) = delete;
  RecordLogReader(const RecordLogReader&) = delete;
  RecordLogReader& operator=(const RecordLogReader&) = delete;
  ~RecordLogReader();

  // The bytes of the next slots, at most `most` of them, recordSize() bytes
  // each; empty at the end of the log or after a read error.
  std::span<const unsigned char> Next(std::size_t most);
  // Why the last Next() ended early (a read error); empty otherwise.
  const std::string& error() const { return error_; }

  std::int64_t frequency() const { return frequency_; }  // counter ticks per second
  std::uint64_t dropped() const { return dropped_; }
  std::size_t recordSize() const { return recordSize_; }
  // Slots the file holds: claimed by writers and within its size.
  std::uint64_t slotCount() const { return slots_; }

 private:
  RecordLogReader(int fd, std::filesystem::path file, const RecordLogHeader& header,
                  std::uint64_t slotCount);

  int fd_;
  std::filesystem::path file_;
  std::int64_t frequency_;
  std::uint64_t dropped_;
  std::size_t recordSize_;
  std::uint64_t slots_;
  std::uint64_t read_ = 0;  // slots read so far
  std::vector<unsigned char> batch_;
  std::string error_;
};

}  // namespace platform
