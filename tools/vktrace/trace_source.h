#pragma once
// A trace read as what the machine's outputs did: each record of the
// simulated port's trace (an access) or of the simulated card's (a report)
// becomes an OutputSample, streamed in bounded memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "input32/trace.h"
#include "machine_lines.h"
#include "mchid/trace.h"
#include "trace_formats.h"

namespace vktrace {

struct OutputSample {
  std::int64_t ticks = 0;
  bool write = true;  // false: a read, which shows the control byte but changes nothing
  // The byte now on the motors' step and direction lines, when the record set it.
  std::optional<std::uint8_t> motors;
  // The byte now on the heating and enable lines, when the record set or showed it.
  std::optional<std::uint8_t> control;
};

// A port access: a write to the data register sets the motor lines, any
// access to the control register shows the heating and enable lines.
OutputSample PortSample(const MachineLines& lines, const input32::TraceRecord& access);
// A report to the card: an outputs report sets the motor lines (byte 3) and
// the heating and enable lines (byte 2); its other reports (timer requests)
// leave them. None for a report to another device.
std::optional<OutputSample> CardSample(const mchid::ReportRecord& report);

class TraceSource {
 public:
  virtual ~TraceSource() = default;

  // Hands every sample to `sink`, from the start of the trace; a reason on
  // a read error.
  virtual std::optional<std::string> Stream(
      const std::function<void(const OutputSample&)>& sink) = 0;

  virtual std::int64_t frequency() const = 0;  // counter ticks per second
  virtual std::uint64_t dropped() const = 0;   // records the full trace did not keep
  // What the records were, once streamed: "6115 accesses (3069 writes, 3046
  // reads)", "212 reports (208 outputs, 4 timer requests)".
  virtual std::string RecordsText() const = 0;
  virtual const char* RecordNoun() const = 0;  // "access", "report"
};

// The trace opened as its kind is read; empty with a reason when it cannot be.
std::unique_ptr<TraceSource> OpenTrace(TraceKind kind, const std::filesystem::path& file,
                                       const MachineLines& lines, std::string* error);

}  // namespace vktrace
