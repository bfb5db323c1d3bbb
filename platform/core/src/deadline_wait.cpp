#include "platform/deadline_wait.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>

#include "platform/clock.h"

namespace platform {

namespace {

constexpr std::int64_t kNanosPerTick = 1'000'000'000 / kCounterFrequency;
// Below the kernel's share, for the other real-time threads and for our own
// accounting, which sees only the time between waits.
constexpr double kBudgetHeadroom = 0.05;

long ReadKernelNumber(const char* file, long fallback) {
  std::ifstream in(file);
  long value = 0;
  return in >> value ? value : fallback;
}

}  // namespace

DeadlineWait::Clock DeadlineWait::Clock::System() {
  Clock clock;
  clock.now = &CounterNow;
  clock.sleepUntil = [](std::int64_t ticks) {
    timespec target{};
    target.tv_sec = static_cast<time_t>(ticks / kCounterFrequency);
    target.tv_nsec = static_cast<long>(ticks % kCounterFrequency * kNanosPerTick);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
    }
  };
  return clock;
}

DeadlineWait::Budget DeadlineWait::Budget::FromKernel() {
  const long runtime = ReadKernelNumber("/proc/sys/kernel/sched_rt_runtime_us", 950'000);
  const long period = ReadKernelNumber("/proc/sys/kernel/sched_rt_period_us", 1'000'000);
  Budget budget;
  if (runtime < 0 || period <= 0) return budget;  // the kernel sets no limit
  budget.share =
      std::max(0.0, static_cast<double>(runtime) / static_cast<double>(period) - kBudgetHeadroom);
  // A quarter of the period at full run, the rest of it at the share: still
  // below the kernel's limit within any one period.
  budget.burst = period * (kCounterFrequency / 1'000'000) / 4;
  return budget;
}

DeadlineWait::DeadlineWait(Clock clock, Budget budget)
    : clock_(std::move(clock)), budget_(budget) {}

void DeadlineWait::Calibrate(bool realtime) {
  realtime_ = realtime;
  sampleCount_ = 0;
  nextSample_ = 0;
  naps_ = 0;
  for (int i = 0; i < kCalibrationSleeps; ++i) Sleep(clock_.now() + kCalibrationSleepTicks);
  calibrated_ = true;
  credit_ = Capacity();
  accounted_ = clock_.now();
  slept_ = 0;
}

void DeadlineWait::Until(std::int64_t deadline, std::int64_t loose) {
  std::int64_t now = clock_.now();
  if (!calibrated_) {
    while (now < std::min(deadline, loose)) now = clock_.now();
    return;
  }
  if (realtime_) Account(now);
  const std::int64_t wake = deadline - margin_;
  // Waking for a loose moment shortly before the deadline would be one more
  // chance to wake too late for it: such a moment waits for the deadline.
  const bool looseFirst = loose < wake - margin_;
  const std::int64_t sleepTo = looseFirst ? loose : wake;
  if (sleepTo > now) {
    now = Sleep(sleepTo);
  } else if (realtime_ && credit_ < 0) {
    now = Sleep(now + kNapTicks);
    ++naps_;
  }
  if (looseFirst) return;
  while (now < deadline) now = clock_.now();
}

std::int64_t DeadlineWait::Sleep(std::int64_t target) {
  const std::int64_t before = clock_.now();
  clock_.sleepUntil(target);
  const std::int64_t woke = clock_.now();
  Record(woke - target);
  slept_ += woke - before;
  return woke;
}

void DeadlineWait::Record(std::int64_t lateness) {
  samples_[nextSample_] = std::max<std::int64_t>(lateness, 0);
  nextSample_ = (nextSample_ + 1) % kSamples;
  sampleCount_ = std::min(sampleCount_ + 1, kSamples);
  std::array<std::int64_t, kSamples> sorted = samples_;
  const auto begin = sorted.begin();
  const auto end = begin + static_cast<std::ptrdiff_t>(sampleCount_);
  const auto nth = [&](double share) {  // the latest but `share` of them
    const auto at = begin + static_cast<std::ptrdiff_t>(static_cast<double>(sampleCount_) * share);
    std::nth_element(begin, at, end, std::greater<>());
    return *at;
  };
  const std::int64_t latest = nth(kIgnoredWakeUps);
  margin_ = latest + nth(0.5);
}

// Running drains the credit at 1 - share of the time, sleeping fills it at
// share: a thread that starts with full credit runs `burst` ticks before its
// first nap, and never more than share plus a little of any period.
double DeadlineWait::Capacity() const {
  return (1 - budget_.share) * static_cast<double>(budget_.burst);
}

void DeadlineWait::Account(std::int64_t now) {
  const auto wall = static_cast<double>(now - accounted_);
  const auto ran = wall - static_cast<double>(slept_);
  credit_ = std::min(Capacity(), credit_ + budget_.share * wall - ran);
  accounted_ = now;
  slept_ = 0;
}

}  // namespace platform
