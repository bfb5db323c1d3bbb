#pragma once
// What a trace says about a machine, gathered as its samples stream by
// (bounded memory whatever the trace's length): per motor the steps, their
// directions, the shortest period, pulse and direction set-up; the time the
// heating and motor-enable bits spent set; the span over which any output
// changed.
#include <array>
#include <cstdint>
#include <optional>

#include "input32/trace.h"
#include "machine_lines.h"
#include "trace_source.h"

namespace vktrace {

struct MotorStats {
  std::uint64_t steps = 0;
  std::uint64_t withDirectionSet = 0;  // steps taken with the direction bit set
  std::optional<std::int64_t> firstRise;
  std::optional<std::int64_t> lastRise;
  // Shortest times in ticks: rise to rise, pulse width, direction change to rise.
  std::optional<std::int64_t> shortestPeriod;
  std::optional<std::int64_t> shortestPulse;
  std::optional<std::int64_t> shortestSetup;
  std::uint64_t stillHigh = 0;  // steps whose pulse had not ended when the trace did
};

// A control line over the time its state is known (from the first sample of
// the control byte to the trace's last record).
struct LineStats {
  std::int64_t setTicks = 0;
  std::uint64_t rises = 0;  // clear-to-set changes
};

struct TraceStats {
  std::optional<std::int64_t> first;  // ticks of the first and last record
  std::optional<std::int64_t> last;
  // First and last record that changed an output line.
  std::optional<std::int64_t> activityFirst;
  std::optional<std::int64_t> activityLast;
  std::array<MotorStats, 4> motors;
  std::int64_t controlKnownTicks = 0;  // time over which the control bits are known
  LineStats heating;
  LineStats enable;               // set: drivers off on the port, on on the card
  std::int64_t enabledTicks = 0;  // drivers on
  std::int64_t heatingWhileEnabledTicks = 0;
};

class TraceSummary {
 public:
  explicit TraceSummary(const MachineLines& lines);
  void Add(const OutputSample& sample);
  // Ends the trace: steps still high are counted, the control bits' last
  // state runs to the last record.
  TraceStats Finish();

 private:
  void CountStep(const input32::StepEvent& event);
  void AdvanceControl(std::int64_t ticks);

  const MachineLines& lines_;
  input32::StepDecoder decoder_;
  TraceStats stats_;
  std::uint8_t motors_ = 0;
  std::optional<std::uint8_t> control_;  // unknown until first sampled
  std::int64_t controlSince_ = 0;
};

}  // namespace vktrace
