#pragma once
// The records of one log format, decoded as they stream by: a batch at a
// time, so a log of any size is read in bounded memory. A slot the format's
// decoder refuses (claimed by a writer that never filled it) is skipped.
//
// Format describes the log:
//   using Decoded = ...;                         the record as decoded
//   static constexpr RecordLogFormat kFormat;
//   static std::optional<Record> Decode(std::span<const unsigned char> slot);
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/record_log.h"

namespace platform {

template <class Format>
class RecordLogStream {
 public:
  using Record = typename Format::Decoded;
  static constexpr std::size_t kBatch = 4096;  // slots per Next()

  // Empty with a reason when the file is missing or not a log of the format.
  static std::optional<RecordLogStream> Open(const std::filesystem::path& file,
                                             std::string* error = nullptr) {
    std::optional<RecordLogReader> log = RecordLogReader::Open(file, Format::kFormat, error);
    if (!log) return std::nullopt;
    return RecordLogStream(std::move(*log));
  }

  // The next records, at most kBatch; empty at the end or after a read error.
  std::span<const Record> Next() {
    batch_.clear();
    // A batch of unfilled slots decodes to nothing: go on to records or the end.
    while (batch_.empty()) {
      const std::span<const unsigned char> bytes = log_.Next(kBatch);
      if (bytes.empty()) break;
      for (std::size_t at = 0; at < bytes.size(); at += log_.recordSize()) {
        if (std::optional<Record> record = Format::Decode(bytes.subspan(at, log_.recordSize()))) {
          batch_.push_back(std::move(*record));
        }
      }
    }
    return batch_;
  }

  // Hands every remaining record to `sink`; false on a read error (error()).
  template <class Sink>
  bool ForEach(Sink&& sink) {
    for (std::span<const Record> batch = Next(); !batch.empty(); batch = Next()) {
      for (const Record& record : batch) sink(record);
    }
    return error().empty();
  }

  // Why the last Next() ended early (a read error); empty otherwise.
  const std::string& error() const { return log_.error(); }
  std::int64_t frequency() const { return log_.frequency(); }  // counter ticks per second
  std::uint64_t dropped() const { return log_.dropped(); }
  // Record slots the file holds: claimed by writers and within its size.
  std::uint64_t slotCount() const { return log_.slotCount(); }

 private:
  explicit RecordLogStream(RecordLogReader log) : log_(std::move(log)) { batch_.reserve(kBatch); }

  RecordLogReader log_;
  std::vector<Record> batch_;
};

}  // namespace platform
