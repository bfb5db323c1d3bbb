// The wait between the events of a step loop, on a scripted clock: it never
// returns before its deadline, sleeps only as far as its measured margin
// allows, and a real-time thread naps within the kernel's budget.
#include "platform/deadline_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::DeadlineWait;

constexpr std::int64_t kMs = 10'000;  // counter ticks

// Time moves one tick per reading (a spin), and to the target plus the
// scripted lateness per sleep.
struct ScriptedTime {
  std::int64_t t = 1'000 * kMs;
  std::int64_t lateness = 0;
  struct Sleep {
    std::int64_t from;
    std::int64_t target;
    std::int64_t woke;
  };
  std::vector<Sleep> sleeps;

  DeadlineWait::Clock Clock() {
    return {[this] { return ++t; },
            [this](std::int64_t target) {
              const std::int64_t from = t;
              t = std::max(t, target) + lateness;
              sleeps.push_back({from, target, t});
            }};
  }
};

DeadlineWait::Budget Unlimited() { return {}; }

TEST(DeadlineWait, SpinsUntilCalibrated) {
  ScriptedTime time;
  DeadlineWait wait(time.Clock(), Unlimited());
  const std::int64_t deadline = time.t + 5 * kMs;
  wait.Until(deadline);
  EXPECT_TRUE(time.sleeps.empty());
  EXPECT_EQ(time.t, deadline);
}

TEST(DeadlineWait, CalibrationMeasuresHowLateTheThreadWakes) {
  ScriptedTime time;
  time.lateness = 700;
  DeadlineWait wait(time.Clock(), Unlimited());
  wait.Calibrate(false);
  EXPECT_TRUE(wait.Calibrated());
  EXPECT_EQ(time.sleeps.size(), static_cast<std::size_t>(DeadlineWait::kCalibrationSleeps));
  // The latest wake-up and a usual one: both 700 ticks late (and a tick to read the clock).
  EXPECT_GE(wait.Margin(), 2 * 700);
  EXPECT_LE(wait.Margin(), 2 * 702);
}

struct SlackRow {
  const char* name;
  std::int64_t slack;         // from now to the deadline
  std::int64_t wakeLateness;  // of the sleep in the wait
  bool sleeps;
  std::int64_t lateBy;  // ticks the wait returns after its deadline (or now), at most
};

class Slack : public ::testing::TestWithParam<SlackRow> {};

TEST_P(Slack, SleepsToAMarginBeforeTheDeadlineThenSpinsToIt) {
  const SlackRow& row = GetParam();
  ScriptedTime time;
  time.lateness = 300;
  DeadlineWait wait(time.Clock(), Unlimited());
  wait.Calibrate(false);
  time.sleeps.clear();
  time.lateness = row.wakeLateness;

  const std::int64_t start = time.t;
  const std::int64_t deadline = start + row.slack;
  const std::int64_t margin = wait.Margin();
  wait.Until(deadline);

  ASSERT_EQ(time.sleeps.size(), row.sleeps ? 1u : 0u);
  if (row.sleeps) {
    EXPECT_EQ(time.sleeps[0].target, deadline - margin);
  }
  EXPECT_GE(time.t, deadline) << "never before the deadline";
  EXPECT_LE(time.t, std::max(deadline, start) + row.lateBy);
}

INSTANTIATE_TEST_SUITE_P(
    DeadlineWait, Slack,
    ::testing::Values(SlackRow{"FarAhead", 10 * kMs, 300, true, 1},
                      SlackRow{"WakesEarlierThanMeasured", 10 * kMs, 20, true, 1},
                      // Closer than the margin: a sleep could not end in time.
                      SlackRow{"WithinTheMargin", 250, 300, false, 1},
                      SlackRow{"Passed", -kMs, 300, false, 1},
                      // Later than ever measured: late, but never early.
                      SlackRow{"WakesLaterThanEver", 10 * kMs, 900, true, 601}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeadlineWait, TheMarginCoversAllButTheLatestHundredthOfRecentWakeUps) {
  ScriptedTime time;
  time.lateness = 100;
  DeadlineWait wait(time.Clock(), Unlimited());
  wait.Calibrate(false);
  const std::int64_t usual = wait.Margin();
  const auto sleepWaking = [&](std::int64_t lateness, std::size_t times) {
    time.lateness = lateness;
    for (std::size_t i = 0; i < times; ++i) wait.Until(time.t + 10 * kMs);
  };

  sleepWaking(400, 1);
  EXPECT_GE(wait.Margin(), 400) << "few wake-ups known: the latest counts";
  sleepWaking(100, 99);
  EXPECT_EQ(wait.Margin(), usual) << "one in a hundred is a stall, not the machine";
  sleepWaking(400, 3);
  EXPECT_GE(wait.Margin(), 400) << "when it keeps happening, the margin covers it";
  sleepWaking(100, DeadlineWait::kSamples);
  EXPECT_EQ(wait.Margin(), usual) << "and forgets it once it is no longer recent";
}

constexpr std::int64_t kNoStep = INT64_MAX;

struct LooseRow {
  const char* name;
  std::int64_t deadline;   // from now, or kNoStep
  std::int64_t loose;      // from now
  std::int64_t returnsAt;  // from now, at the earliest
  std::size_t sleeps;
};

class Loose : public ::testing::TestWithParam<LooseRow> {};

TEST_P(Loose, ALooseDeadlineMayBeOversleptButNeverSpunFor) {
  const LooseRow& row = GetParam();
  ScriptedTime time;
  time.lateness = 300;
  DeadlineWait wait(time.Clock(), Unlimited());
  wait.Calibrate(false);
  time.sleeps.clear();

  const std::int64_t start = time.t;
  wait.Until(row.deadline == kNoStep ? kNoStep : start + row.deadline, start + row.loose);
  EXPECT_EQ(time.sleeps.size(), row.sleeps);
  EXPECT_GE(time.t, start + row.returnsAt);
  EXPECT_LE(time.t, start + row.returnsAt + 302);
}

INSTANTIATE_TEST_SUITE_P(DeadlineWait, Loose,
                         ::testing::Values(
                             // A check due well before the step: sleep to it, return.
                             LooseRow{"BeforeTheStep", 10 * kMs, 3 * kMs, 3 * kMs, 1},
                             // A check due shortly before the step waits for the step.
                             LooseRow{"WithinTheStepsMargin", 10 * kMs, 10 * kMs - 100, 10 * kMs,
                                      1},
                             LooseRow{"WithinTwoMargins", 10 * kMs, 10 * kMs - 1'000, 10 * kMs, 1},
                             LooseRow{"AlreadyDue", 10 * kMs, -1, 0, 0},
                             LooseRow{"NoStepDue", kNoStep, 2 * kMs, 2 * kMs, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A loop at full speed: 10 us of work, then a wait whose deadline has come.
// Returns the ticks slept in each kernel period (1 s) of a run of `seconds`.
std::vector<std::int64_t> SleptPerSecond(bool realtime, int seconds, long& naps,
                                         std::int64_t& firstNapAfter) {
  ScriptedTime time;
  time.lateness = 200;
  const DeadlineWait::Budget budget{0.9, 250 * kMs};
  DeadlineWait wait(time.Clock(), budget);
  wait.Calibrate(realtime);
  time.sleeps.clear();
  const std::int64_t start = time.t;
  while (time.t < start + seconds * 1'000 * kMs) {
    time.t += 100;
    wait.Until(time.t);
  }
  naps = wait.Naps();
  firstNapAfter = time.sleeps.empty() ? -1 : time.sleeps.front().from - start;
  std::vector<std::int64_t> slept(static_cast<std::size_t>(seconds) + 1, 0);
  for (const auto& sleep : time.sleeps) {
    slept[static_cast<std::size_t>((sleep.from - start) / (1'000 * kMs))] +=
        sleep.woke - sleep.from;
  }
  slept.pop_back();  // the last, partial period
  return slept;
}

TEST(DeadlineWaitBudget, ARealtimeThreadThatNeverWaitsNapsWithinTheKernelsShare) {
  long naps = 0;
  std::int64_t firstNapAfter = 0;
  const auto slept = SleptPerSecond(true, 4, naps, firstNapAfter);
  EXPECT_GT(naps, 0);
  // A short burst runs unbroken: a full-speed jog of a fraction of a second.
  EXPECT_GE(firstNapAfter, 240 * kMs);
  EXPECT_LE(firstNapAfter, 260 * kMs);
  // The kernel stops a thread that runs more than 95 % of a period.
  for (const std::int64_t ticks : slept) EXPECT_GE(ticks, 50 * kMs);
}

TEST(DeadlineWaitBudget, ANormalThreadNeverNaps) {
  long naps = 0;
  std::int64_t firstNapAfter = 0;
  const auto slept = SleptPerSecond(false, 2, naps, firstNapAfter);
  EXPECT_EQ(naps, 0);
  for (const std::int64_t ticks : slept) EXPECT_EQ(ticks, 0);
}

}  // namespace
