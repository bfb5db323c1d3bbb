/*
 * Turns data-register writes into step pulses. StepDecoder keeps the last data byte and, for each
 * motor, the step still high and the tick of its last direction change. Feed compares each write
 * with the previous byte, and Finish flushes the steps still high. DecodeSteps runs one decoder
 * over a whole span and sorts what it collects.
 */
#include <algorithm>
#include <cstddef>

#include "input32/trace.h"

namespace input32 {

StepDecoder::StepDecoder(std::int16_t dataAddress, std::span<const StepLines> motors,
                         std::uint8_t initialData)
    : dataAddress_(dataAddress),
      motors_(motors.begin(), motors.end()),
      data_(initialData),
      high_(motors.size()),
      directionChange_(motors.size()) {
  // Feed and Finish each add at most one event per motor, so done_ never reallocates after this.
  done_.reserve(motors.size());
}

std::span<const StepEvent> StepDecoder::Feed(const TraceRecord& record) {
  // The span returned by the previous call is overwritten here, so a caller must copy it before
  // feeding again.
  done_.clear();
  if (record.access != Access::Write || record.address != dataAddress_) return {};
  const std::uint8_t next = record.value;
  for (std::size_t m = 0; m < motors_.size(); ++m) {
    const StepLines lines = motors_[m];
    // The direction change is recorded before the rise is checked, so a write that flips direction
    // and raises step together gives a directionSetup of 0.
    if (((data_ ^ next) & lines.direction) != 0) directionChange_[m] = record.ticks;
    const bool wasHigh = (data_ & lines.step) != 0;
    const bool isHigh = (next & lines.step) != 0;
    if (!wasHigh && isHigh) {
      StepEvent event;
      event.motor = static_cast<int>(m);
      event.rise = record.ticks;
      event.direction = (next & lines.direction) != 0;
      event.data = next;
      // For example, with the direction bit changed at tick 100 and the step rising at 150,
      // directionSetup is 50.
      if (directionChange_[m]) event.directionSetup = record.ticks - *directionChange_[m];
      high_[m] = event;
    } else if (wasHigh && !isHigh && high_[m]) {
      high_[m]->pulseWidth = record.ticks - high_[m]->rise;
      done_.push_back(*high_[m]);
      high_[m].reset();
    }
  }
  data_ = next;
  return done_;
}

std::span<const StepEvent> StepDecoder::Finish() {
  done_.clear();
  for (std::optional<StepEvent>& event : high_) {
    if (event) done_.push_back(*event);
    event.reset();
  }
  return done_;
}

std::vector<StepEvent> DecodeSteps(std::span<const TraceRecord> records, std::int16_t dataAddress,
                                   std::span<const StepLines> motors, std::uint8_t initialData) {
  StepDecoder decoder(dataAddress, motors, initialData);
  std::vector<StepEvent> events;
  for (const TraceRecord& record : records) {
    const std::span<const StepEvent> done = decoder.Feed(record);
    events.insert(events.end(), done.begin(), done.end());
  }
  const std::span<const StepEvent> open = decoder.Finish();
  events.insert(events.end(), open.begin(), open.end());
  // Steps are handed out as their pulses end; callers want them as they rose.
  std::stable_sort(events.begin(), events.end(), [](const StepEvent& a, const StepEvent& b) {
    // Rises at the same tick are ordered by motor index.
    return a.rise != b.rise ? a.rise < b.rise : a.motor < b.motor;
  });
  return events;
}

}  // namespace input32
