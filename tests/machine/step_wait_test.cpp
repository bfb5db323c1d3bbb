// How the parallel-port step loop spends the time between its events: it
// sleeps when nothing is due, keeps passing at every heating tick, and at
// full speed still holds the step lines low a pulse wait between steps.
#include <gtest/gtest.h>

#include "machine/jog.h"
#include "machine/move_scope.h"
#include "machine/pacing.h"
#include "machine/step_loop.h"
#include "machine_fixture.h"
#include "platform/clock.h"

namespace machine_test {
namespace {

struct PulseRow {
  const char* name;
  double x1mm;  // at 1 mm/s: the period in seconds
};

class StepLines : public MachineTest, public ::testing::WithParamInterface<PulseRow> {};

TEST_P(StepLines, StayHighAndLowAtLeastAPulseWaitEach) {
  record_.X1_mm = GetParam().x1mm;
  window_.speed = {1, 1, 6};
  window_.indice = "100";
  record_.Arret = 0;
  {
    const machine::MoveScope scope(Context());
    EXPECT_EQ(machine::Deplace_LPT(Context(), 300, 0x02, 0x01, "X1A"), machine::MoveEnd::Done);
  }
  const auto steps = Steps();
  ASSERT_EQ(steps.size(), 300u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(steps[i].pulseWidth.has_value());
    EXPECT_GE(*steps[i].pulseWidth, machine::kPulseWaitTicks) << "step " << i;
    if (i == 0) continue;
    const std::int64_t low = steps[i].rise - (steps[i - 1].rise + *steps[i - 1].pulseWidth);
    EXPECT_GE(low, machine::kPulseWaitTicks) << "before step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(StepLoop, StepLines,
                         ::testing::Values(PulseRow{"FullSpeed", 0.00001},  // period rounds to 0
                                           PulseRow{"TenKilohertz", 0.0001}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CadenceRow {
  const char* name;
  int pbChauffe;
  bool sleeps;  // between the events of the move
};

class Cadence : public MachineTest, public ::testing::WithParamInterface<CadenceRow> {};

TEST_P(Cadence, TheLoopSleepsUnlessAHeatingTickIsDueAtEveryPass) {
  // Sleeps that end on time, counted: the loop's choices, whatever the machine's load.
  long sleeps = 0;
  const platform::DeadlineWait::Clock clock{&platform::CounterNow, [&](std::int64_t until) {
                                              ++sleeps;
                                              while (platform::CounterNow() < until) {
                                              }
                                            }};
  Context().wait = platform::DeadlineWait(clock, platform::DeadlineWait::Budget{});
  window_.speed = {100, 1, 100};  // 3 ms per step at 0.3 mm: four steps in about 10 ms
  window_.pbChauffe = GetParam().pbChauffe;
  machine::Command1_Click(Context(), 1);

  EXPECT_EQ(StepGroups(), (std::vector<MotorSteps>{{1, true, 4}}));
  const long loopSleeps = sleeps - platform::DeadlineWait::kCalibrationSleeps;
  if (GetParam().sleeps) {
    EXPECT_GE(loopSleeps, 4) << "at least one sleep before each step";
    EXPECT_LT(window_.passes, 200) << "a pass per event, not a spin";
  } else {
    EXPECT_EQ(loopSleeps, 0) << "every pass is a heating tick";
  }
}

INSTANTIATE_TEST_SUITE_P(StepLoop, Cadence,
                         ::testing::Values(CadenceRow{"HeatingOff", 0, true},
                                           CadenceRow{"HeatingOnOff", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace machine_test
