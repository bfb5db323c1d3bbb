#include "trace_summary.h"

#include <algorithm>

namespace vktrace {

namespace {

// The step decoder reads the motor byte as a data register of its own.
constexpr std::int16_t kMotorByte = 0;

std::array<input32::StepLines, 4> StepLinesOf(const MachineLines& lines) {
  std::array<input32::StepLines, 4> result;
  for (std::size_t m = 0; m < result.size(); ++m) result[m] = lines.motors[m].lines;
  return result;
}

void KeepShortest(std::optional<std::int64_t>& shortest, std::optional<std::int64_t> value) {
  if (value && (!shortest || *value < *shortest)) shortest = value;
}

void Note(std::optional<std::int64_t>& first, std::optional<std::int64_t>& last,
          std::int64_t ticks) {
  if (!first) first = ticks;
  last = ticks;
}

}  // namespace

TraceSummary::TraceSummary(const MachineLines& lines)
    : lines_(lines), decoder_(kMotorByte, StepLinesOf(lines)) {}

void TraceSummary::Add(const OutputSample& sample) {
  Note(stats_.first, stats_.last, sample.ticks);

  if (sample.motors) {
    const input32::TraceRecord record{sample.ticks, kMotorByte, *sample.motors,
                                      input32::Access::Write};
    for (const input32::StepEvent& event : decoder_.Feed(record)) CountStep(event);
    if (*sample.motors != motors_) Note(stats_.activityFirst, stats_.activityLast, sample.ticks);
    motors_ = *sample.motors;
  }
  if (sample.control) {
    const std::uint8_t value = *sample.control;
    AdvanceControl(sample.ticks);
    const std::uint8_t outputs = lines_.heating.mask | lines_.enable.mask;
    // A read shows the register too; only a write can change it.
    if (sample.write && control_ && ((*control_ ^ value) & outputs) != 0) {
      Note(stats_.activityFirst, stats_.activityLast, sample.ticks);
    }
    if (control_ && !lines_.heating.Set(*control_) && lines_.heating.Set(value)) {
      ++stats_.heating.rises;
    }
    if (control_ && !lines_.enable.Set(*control_) && lines_.enable.Set(value)) {
      ++stats_.enable.rises;
    }
    control_ = value;
  }
}

// The state held since the last control sample lasted until now. Times that
// run backwards (traces of two processes interleaved) add nothing.
void TraceSummary::AdvanceControl(std::int64_t ticks) {
  if (control_) {
    const std::int64_t held = std::max<std::int64_t>(ticks - controlSince_, 0);
    const bool heating = lines_.heating.On(*control_);
    const bool enabled = lines_.enable.On(*control_);
    stats_.controlKnownTicks += held;
    if (heating) stats_.heating.setTicks += held;
    if (lines_.enable.Set(*control_)) stats_.enable.setTicks += held;
    if (enabled) stats_.enabledTicks += held;
    if (heating && enabled) stats_.heatingWhileEnabledTicks += held;
  }
  controlSince_ = std::max(controlSince_, ticks);
}

void TraceSummary::CountStep(const input32::StepEvent& event) {
  MotorStats& motor = stats_.motors[static_cast<std::size_t>(event.motor)];
  ++motor.steps;
  if (event.direction) ++motor.withDirectionSet;
  // Rises of one process come in order; a trace of two that interleave may not.
  if (motor.lastRise && event.rise > *motor.lastRise) {
    KeepShortest(motor.shortestPeriod, event.rise - *motor.lastRise);
  }
  if (!motor.firstRise) motor.firstRise = event.rise;
  motor.lastRise = event.rise;
  KeepShortest(motor.shortestPulse, event.pulseWidth);
  KeepShortest(motor.shortestSetup, event.directionSetup);
}

TraceStats TraceSummary::Finish() {
  for (const input32::StepEvent& event : decoder_.Finish()) {
    CountStep(event);
    ++stats_.motors[static_cast<std::size_t>(event.motor)].stillHigh;
  }
  if (stats_.last) AdvanceControl(*stats_.last);
  return stats_;
}

}  // namespace vktrace
