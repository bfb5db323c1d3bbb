#pragma once
// The timer of a control: while enabled with an interval above 0 it fires
// every Interval milliseconds; setting the interval, or enabling it, starts
// the count again. Controls get their timers from the installed source (a
// manual clock in tests) or, when none is installed, from the toolkit
// (platform/ui MakeTimer).
#include <functional>
#include <memory>

namespace platform {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;

  // Runs at every tick; it may change or stop this timer.
  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 protected:
  void Fire() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

using TimerSource = std::function<std::unique_ptr<Timer>()>;
// Process-wide; an empty source removes the installed one.
void SetTimerSource(TimerSource source);
// A timer from the installed source; null when none is installed.
std::unique_ptr<Timer> TimerFromInstalledSource();

}  // namespace platform
