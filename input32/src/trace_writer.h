#pragma once
// Appends port accesses to the trace file: a record log (platform/record_log.h)
// that a reader or a second writing process sees record by record. An append
// costs a counter read and a few stores.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "input32/trace.h"
#include "platform/clock.h"
#include "platform/record_log.h"

namespace input32 {

class TraceWriter {
 public:
  static constexpr std::size_t kDefaultLimit = platform::RecordLogWriter::kDefaultLimit;
  static constexpr std::size_t kChunk = platform::RecordLogWriter::kChunk;

  // Opens (or starts) the trace file; records past `limitBytes` are counted
  // as dropped instead of kept.
  static std::optional<TraceWriter> Open(const std::filesystem::path& file, std::size_t limitBytes,
                                         std::string* error = nullptr) {
    std::optional<platform::RecordLogWriter> log =
        platform::RecordLogWriter::Open(file, trace_format::kFormat, limitBytes, error);
    if (!log) return std::nullopt;
    return TraceWriter(std::move(*log));
  }

  void Append(std::int16_t address, std::uint8_t value, Access access) {
    Fill(log_.Claim(), address, value, access);
  }
  // Without growing the file: for a signal handler.
  void AppendWithoutGrowing(std::int16_t address, std::uint8_t value, Access access) {
    Fill(log_.ClaimWithoutGrowing(), address, value, access);
  }

 private:
  explicit TraceWriter(platform::RecordLogWriter log) : log_(std::move(log)) {}

  static void Fill(void* slot, std::int16_t address, std::uint8_t value, Access access) {
    if (slot == nullptr) [[unlikely]]
      return;
    auto* record = static_cast<trace_format::Record*>(slot);
    record->ticks = platform::CounterNow();
    record->address = address;
    record->value = value;
    // Written last: a reader takes a slot as filled once this is set.
    std::atomic_ref<std::uint8_t>(record->access)
        .store(static_cast<std::uint8_t>(access), std::memory_order_release);
  }

  platform::RecordLogWriter log_;
};

}  // namespace input32
