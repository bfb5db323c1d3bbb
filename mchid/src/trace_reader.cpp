/*
 * Reads a recorded report trace back into memory and derives motor step events from it. Decode
 * turns one fixed-size slot into a record, ReadReportTrace gathers the records along with the
 * trace's dropped count and frequency, and DecodeCardSteps follows the outputs byte across the
 * output reports to find rising step edges.
 */
#include <algorithm>
#include <cstring>

#include "mchid/trace.h"

namespace mchid {

std::optional<ReportRecord> report_trace_format::Format::Decode(
    std::span<const unsigned char> slot) {
  Record record;
  std::memcpy(&record, slot.data(), sizeof record);
  // A writer killed between claiming a slot and filling it leaves it empty.
  if (record.filled != 1) return std::nullopt;
  // The recorded length may exceed the bytes kept per record, so the copy is clipped to
  // kBytesKept.
  const std::size_t length = std::min<std::size_t>(record.length, kBytesKept);
  return ReportRecord{record.ticks, record.vendorId, record.productId,
                      std::vector<std::uint8_t>(record.bytes, record.bytes + length)};
}

std::optional<ReportTrace> ReadReportTrace(const std::filesystem::path& file, std::string* error) {
  std::optional<ReportTraceReader> reader = ReportTraceReader::Open(file, error);
  if (!reader) return std::nullopt;
  ReportTrace trace;
  trace.dropped = reader->dropped();
  trace.frequency = reader->frequency();
  // If iteration fails, the reader's error is passed on and any records already collected are
  // discarded.
  if (!reader->ForEach([&](const ReportRecord& record) { trace.records.push_back(record); })) {
    if (error != nullptr) *error = reader->error();
    return std::nullopt;
  }
  return trace;
}

std::vector<CardStep> DecodeCardSteps(std::span<const ReportRecord> records,
                                      std::span<const CardLines> motors, std::uint8_t initial) {
  std::vector<CardStep> steps;
  std::uint8_t outputs = initial;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::vector<std::uint8_t>& bytes = records[i].bytes;
    // Only records of at least 4 bytes whose byte 1 is kOutputsReport count, and byte 3 carries
    // the output lines. Other records leave outputs unchanged.
    if (bytes.size() < 4 || bytes[1] != kOutputsReport) continue;
    const std::uint8_t next = bytes[3];
    for (std::size_t m = 0; m < motors.size(); ++m) {
      const std::uint8_t step = motors[m].step;
      // A step is a rising edge of the motor's step line. With step 0x04, outputs 0x00 then next
      // 0x05 gives one step, and its direction comes from the new byte.
      if ((outputs & step) == 0 && (next & step) != 0) {
        steps.push_back(
            {static_cast<int>(m), i, records[i].ticks, (next & motors[m].direction) != 0});
      }
    }
    outputs = next;
  }
  return steps;
}

}  // namespace mchid
