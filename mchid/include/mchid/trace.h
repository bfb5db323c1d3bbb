#pragma once
// The simulated card's report trace: every output report the program writes
// to a simulated device, with its counter time (10 MHz ticks,
// platform::CounterNow), appended to "simhid.trace" in the simulated card's
// folder (simhid.h). The reader and the step decoder are for tests,
// benchmarks, vkhidsim and viewers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/record_log.h"
#include "platform/record_log_stream.h"

namespace mchid {

struct ReportRecord {
  std::int64_t ticks = 0;
  std::int32_t vendorId = 0;
  std::int32_t productId = 0;
  std::vector<std::uint8_t> bytes;  // from byte 0, the report number
  friend bool operator==(const ReportRecord&, const ReportRecord&) = default;
};

struct ReportTrace {
  std::vector<ReportRecord> records;  // in the order they were written
  std::uint64_t dropped = 0;          // reports not kept because the trace was full
  std::int64_t frequency = 0;         // ticks per second
};

// On-disk layout, shared by the writer in libmchid.so and the reader.
namespace report_trace_format {
inline constexpr std::size_t kBytesKept = 80;  // more than any report of the card

struct Record {
  std::int64_t ticks;
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::uint8_t length;  // bytes of the report kept below
  std::uint8_t filled;  // 0 while the slot is not written yet, else 1
  std::uint8_t reserved[2];
  std::uint8_t bytes[kBytesKept];
};
static_assert(sizeof(Record) == 96);

inline constexpr platform::RecordLogFormat kFormat = {
    {'V', 'K', 'S', 'I', 'M', 'H', 'T', 'R'}, 1, sizeof(Record)};

// The trace as a record log stream reads it.
struct Format {
  using Decoded = ReportRecord;
  static constexpr platform::RecordLogFormat kFormat = report_trace_format::kFormat;
  // None for a slot a writer claimed but never filled.
  static std::optional<ReportRecord> Decode(std::span<const unsigned char> slot);
};
}  // namespace report_trace_format

// Reads a report trace a batch at a time, in bounded memory, in the order the
// reports were written; Open is empty with a reason when the file is missing
// or not a report trace.
using ReportTraceReader = platform::RecordLogStream<report_trace_format::Format>;

// The whole trace in memory (tests, vkhidsim; a viewer streams with
// ReportTraceReader). Empty with a reason when it is missing or damaged.
std::optional<ReportTrace> ReadReportTrace(const std::filesystem::path& file,
                                           std::string* error = nullptr);

// Byte 1 of the card's output reports: the outputs (bytes 2 and 3), and the
// request for the timer input.
inline constexpr std::uint8_t kOutputsReport = 0x11;
inline constexpr std::uint8_t kTimerRequest = 0x22;
// Byte 2 of an outputs report: motors enabled, and the two heating bits.
inline constexpr std::uint8_t kMotorsEnabledBit = 0x20;
inline constexpr std::uint8_t kHeatingBits = 0x90;

// The byte-3 bits of one motor.
struct CardLines {
  std::uint8_t step = 0;
  std::uint8_t direction = 0;
};

struct CardStep {
  int motor = 0;           // index into the lines given to DecodeCardSteps
  std::size_t report = 0;  // index of the report that raised the step bit
  std::int64_t rise = 0;   // its ticks
  bool direction = false;  // level of the direction bit in it
};

// The steps in the output reports (byte 1 kOutputsReport; others leave the
// outputs as they were): a step is a report that raises a motor's step bit
// in byte 3, which is taken to be `initial` before the first report.
std::vector<CardStep> DecodeCardSteps(std::span<const ReportRecord> records,
                                      std::span<const CardLines> motors, std::uint8_t initial = 0);

}  // namespace mchid
