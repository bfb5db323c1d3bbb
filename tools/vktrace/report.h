#pragma once
// The text vktrace prints: one block on the trace, a table of the motors,
// and the heating and motor-enable lines.
#include <cstdint>
#include <ostream>
#include <string>

#include "machine_lines.h"
#include "trace_summary.h"

namespace vktrace {

struct TraceFacts {
  std::string file;     // as the user named it
  std::string kind;     // "simulated parallel port"
  std::string records;  // "6115 accesses (3069 writes, 3046 reads)"
  std::string noun;     // what one record is: "access", "report"
  std::int64_t frequency = 1;
  std::uint64_t dropped = 0;
};

void PrintReport(std::ostream& out, const TraceFacts& facts, const std::string& iniName,
                 const MachineLines& lines, const TraceStats& stats);

// "12.500 ms", "5.2 us", "1.250 s": a duration in the unit that reads best.
std::string DurationText(std::int64_t ticks, std::int64_t frequency);

}  // namespace vktrace
