#pragma once
// A clock a test moves by hand: while it lives, every timer made through the
// timer source runs on it, and a timer fires only when Advance passes its
// due time, so a test counts ticks over an exact span of time.
#include <cstdint>
#include <memory>

#include "platform/timer.h"

namespace platform {

class ManualClock {
 public:
  // Installs itself as the timer source and removes it again when it goes.
  // Timers it made and that outlive it simply never fire again.
  ManualClock();
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Moves time forward millisecond by millisecond, firing the timers that
  // fall due, earliest made first within one millisecond.
  void Advance(std::int64_t milliseconds);
  std::int64_t now() const;

  struct State;  // shared with the timers it made

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
