/*
 * Wraps a platform::RecordLogWriter opened with the report trace format, so each Append fills one
 * 96-byte Record slot. Open is empty, with the log's error passed through, when the file cannot be
 * opened as a trace. Append stamps the counter time, cuts the ids to 16 bits and the report to
 * kBytesKept bytes, and sets the filled flag last.
 */
#pragma once
// Appends output reports to the report trace (mchid/trace.h).
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "mchid/trace.h"
#include "platform/clock.h"
#include "platform/record_log.h"

namespace mchid {

class ReportTraceWriter {
 public:
  static std::optional<ReportTraceWriter> Open(const std::filesystem::path& file,
                                               std::string* error = nullptr) {
    std::optional<platform::RecordLogWriter> log = platform::RecordLogWriter::Open(
        file, report_trace_format::kFormat, platform::RecordLogWriter::kDefaultLimit, error);
    if (!log) return std::nullopt;
    return ReportTraceWriter(std::move(*log));
  }

  void Append(std::int32_t vendorId, std::int32_t productId, const std::uint8_t* report,
              std::size_t length) {
    void* slot = log_.Claim();
    if (slot == nullptr) return;  // counted as dropped
    auto* record = static_cast<report_trace_format::Record*>(slot);
    record->ticks = platform::CounterNow();
    // Cut to 16 bits, the width of the field on disk.
    record->vendorId = static_cast<std::uint16_t>(vendorId);
    record->productId = static_cast<std::uint16_t>(productId);
    // E.g. a 100-byte report keeps its first 80 bytes, and length records 80.
    const std::size_t kept = std::min(length, report_trace_format::kBytesKept);
    record->length = static_cast<std::uint8_t>(kept);
    std::memcpy(record->bytes, report, kept);
    // Written last: a reader takes a slot as filled once this is set.
    std::atomic_ref<std::uint8_t>(record->filled).store(1, std::memory_order_release);
  }

 private:
  // Private, so a writer exists only with an opened log.
  explicit ReportTraceWriter(platform::RecordLogWriter log) : log_(std::move(log)) {}
  platform::RecordLogWriter log_;
};

}  // namespace mchid
