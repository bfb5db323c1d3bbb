#include <cstring>

#include "input32/trace.h"

namespace input32 {

std::optional<Trace> ReadTrace(const std::filesystem::path& file, std::string* error) {
  const std::optional<platform::RecordLogContents> log =
      platform::ReadRecordLog(file, trace_format::kFormat, error);
  if (!log) return std::nullopt;
  Trace trace;
  trace.dropped = log->dropped;
  trace.records.reserve(log->count());
  for (std::size_t i = 0; i < log->count(); ++i) {
    trace_format::Record record;
    std::memcpy(&record, log->slot(i).data(), sizeof record);
    // A writer killed between claiming a slot and filling it leaves it empty.
    if (record.access != static_cast<std::uint8_t>(Access::Read) &&
        record.access != static_cast<std::uint8_t>(Access::Write)) {
      continue;
    }
    trace.records.push_back(
        {record.ticks, record.address, record.value, static_cast<Access>(record.access)});
  }
  return trace;
}

}  // namespace input32
