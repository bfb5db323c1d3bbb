/*
 * Decodes trace slots into TraceRecords and reads a whole trace into memory through the streaming
 * TraceReader.
 */
#include <cstring>

#include "input32/trace.h"

namespace input32 {

std::optional<TraceRecord> trace_format::Format::Decode(std::span<const unsigned char> slot) {
  // The slot must hold at least sizeof(Record) bytes; memcpy avoids relying on its alignment.
  Record record;
  std::memcpy(&record, slot.data(), sizeof record);
  // A writer killed between claiming a slot and filling it leaves it empty.
  if (record.access != static_cast<std::uint8_t>(Access::Read) &&
      record.access != static_cast<std::uint8_t>(Access::Write)) {
    return std::nullopt;
  }
  return TraceRecord{record.ticks, record.address, record.value,
                     static_cast<Access>(record.access)};
}

std::optional<Trace> ReadTrace(const std::filesystem::path& file, std::string* error) {
  std::optional<TraceReader> reader = TraceReader::Open(file, error);
  if (!reader) return std::nullopt;
  Trace trace;
  // The dropped count comes from the reader before any record is read.
  trace.dropped = reader->dropped();
  // A failure partway through discards the records already collected, so the result is empty
  // rather than partial.
  if (!reader->ForEach([&](const TraceRecord& record) { trace.records.push_back(record); })) {
    if (error != nullptr) *error = reader->error();
    return std::nullopt;
  }
  return trace;
}

}  // namespace input32
