#pragma once
// Waiting for a moment on the counter's clock (CLOCK_MONOTONIC) without
// keeping a core busy: sleep on an absolute deadline (clock_nanosleep) until
// a margin before it, then spin to it. The margin is how late this thread
// wakes from such sleeps, measured: calibrated when a move starts, under the
// policy it runs with, and kept up to date from every sleep after.
//
// A real-time thread must also stay within the kernel's real-time budget
// (sched_rt_runtime_us of every sched_rt_period_us): a thread that spins past
// it loses its core for the rest of the period (stalls of about 50 ms once a
// second, measured here). So once the waits of a real-time thread have left
// it too little sleep, the next wait that would only spin naps briefly
// first: a short pause now and then instead of a long stall.
//
// One instance per thread; not thread-safe.
#include <array>
#include <cstdint>
#include <functional>

namespace platform {

class DeadlineWait {
 public:
  // The clock and the sleep; tests put their own in.
  struct Clock {
    std::function<std::int64_t()> now;  // counter ticks, as CounterNow
    // Sleeps until the counter reaches ticks (absolute); may wake late.
    std::function<void(std::int64_t ticks)> sleepUntil;

    static Clock System();
  };

  // How much a real-time thread may run: a share of the time, and at most
  // `burst` ticks in a row beyond it (a short move need not nap at all).
  struct Budget {
    double share = 1;  // 1: no limit
    std::int64_t burst = 0;

    // The kernel's real-time runtime per period, less some headroom.
    static Budget FromKernel();
  };

  // Sleeps the calibration makes, and how long each asks for.
  static constexpr int kCalibrationSleeps = 32;
  static constexpr std::int64_t kCalibrationSleepTicks = 2'000;  // 200 us
  // The margin: how late the kSamples most recent wake-ups came, all but the
  // latest kIgnoredWakeUps of them (all while fewer than 1 / kIgnoredWakeUps
  // are known, as after the calibration), and a usual wake-up's lateness
  // (their median) on top, for the spin that follows a late one. A rare
  // stall of the whole machine thus does not keep every later wait spinning,
  // and a machine that gets busier raises the margin within a few hundred
  // sleeps.
  static constexpr std::size_t kSamples = 512;
  static constexpr double kIgnoredWakeUps = 0.01;
  // What one nap asks for: long enough to let other threads run.
  static constexpr std::int64_t kNapTicks = 500;  // 50 us

  explicit DeadlineWait(Clock clock = Clock::System(), Budget budget = Budget::FromKernel());

  // Measures the margin afresh under the thread's current policy (a few
  // milliseconds of short sleeps); realtime puts the budget in force. Until
  // the first calibration every wait spins.
  void Calibrate(bool realtime);

  // Returns at deadline, not before.
  void Until(std::int64_t deadline) { Until(deadline, deadline); }
  // Returns at the earlier of deadline, met to the tick, and loose, which
  // may be overslept (a check that is due by then, not a step), up to the
  // deadline when it is less than two margins before it.
  void Until(std::int64_t deadline, std::int64_t loose);

  bool Calibrated() const { return calibrated_; }
  // Ticks before a deadline at which a sleep now ends.
  std::int64_t Margin() const { return margin_; }
  // Naps taken for the budget since the last calibration.
  long Naps() const { return naps_; }

 private:
  // Sleeps until target; returns the time it woke and keeps how late that was.
  std::int64_t Sleep(std::int64_t target);
  void Record(std::int64_t lateness);
  // Refills the budget for the time since the last wait and spends what ran.
  void Account(std::int64_t now);
  double Capacity() const;

  Clock clock_;
  Budget budget_;
  bool calibrated_ = false;
  bool realtime_ = false;
  std::array<std::int64_t, kSamples> samples_{};
  std::size_t sampleCount_ = 0;
  std::size_t nextSample_ = 0;
  std::int64_t margin_ = 0;
  double credit_ = 0;           // ticks the thread may still run before it must nap
  std::int64_t accounted_ = 0;  // time up to which the budget is accounted
  std::int64_t slept_ = 0;      // ticks slept since then
  long naps_ = 0;
};

}  // namespace platform
