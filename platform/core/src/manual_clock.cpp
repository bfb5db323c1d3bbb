/*
 * Gives tests a clock that moves only through Advance. While a ManualClock lives, the timer source
 * makes ManualTimers that register in its shared State. Advance steps time one millisecond at a
 * time and fires every enabled timer that comes due.
 */
#include "platform/manual_clock.h"

#include <algorithm>
#include <vector>

namespace platform {

class ManualTimer;

struct ManualClock::State {
  std::int64_t now = 0;
  std::vector<ManualTimer*> timers;  // in the order made
};

class ManualTimer final : public Timer {
 public:
  // The shared State outlives the clock, so a timer destroyed later can still unregister.
  explicit ManualTimer(std::shared_ptr<ManualClock::State> clock) : clock_(std::move(clock)) {
    clock_->timers.push_back(this);
  }
  ~ManualTimer() override { std::erase(clock_->timers, this); }

  void SetInterval(int milliseconds) override {
    interval_ = milliseconds;
    Restart();
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
  }
  bool Enabled() const override { return enabled_; }

  bool DueAt(std::int64_t time) const { return enabled_ && interval_ > 0 && due_ == time; }
  void Tick() {
    // The next due time counts from the last due time: a timer due at 140 with interval 100 is
    // next due at 240.
    due_ += interval_;
    Fire();
  }

 private:
  // Counts from the current time: setting interval 100 at time 40 makes the timer due at 140.
  void Restart() { due_ = clock_->now + interval_; }

  std::shared_ptr<ManualClock::State> clock_;
  int interval_ = 0;
  bool enabled_ = false;
  std::int64_t due_ = 0;
};

ManualClock::ManualClock() : state_(std::make_shared<State>()) {
  SetTimerSource([state = state_]() -> std::unique_ptr<Timer> {
    return std::make_unique<ManualTimer>(state);
  });
}

// Removes the source, so no ManualTimer is made once the clock is gone.
ManualClock::~ManualClock() { SetTimerSource({}); }

void ManualClock::Advance(std::int64_t milliseconds) {
  for (std::int64_t step = 0; step < milliseconds; ++step) {
    ++state_->now;
    // A handler may make, change or destroy timers: look each one up again.
    const std::vector<ManualTimer*> due = state_->timers;
    for (ManualTimer* timer : due) {
      const bool alive =
          std::find(state_->timers.begin(), state_->timers.end(), timer) != state_->timers.end();
      // DueAt also requires a positive interval, so a timer with interval 0 never fires.
      if (alive && timer->DueAt(state_->now)) timer->Tick();
    }
  }
}

std::int64_t ManualClock::now() const { return state_->now; }

}  // namespace platform
