// Moves under real-time scheduling: the policy and the memory lock are given
// back on every path out of a jog or a position move, once for moves nested
// in moves, and the quiet notice when the system does not allow it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/jog.h"
#include "machine/move_scope.h"
#include "machine/position.h"
#include "machine/test_avance_model.h"
#include "machine_fixture.h"
#include "vk_test/scripted_scheduling.h"

namespace machine_test {
namespace {

// The exact call log ScriptedScheduling records for one move that takes the real-time policy and
// the memory lock and gives them back. Tests compare whole logs, so a second take by a nested
// move, a double release or a reordered call all fail.
const std::vector<std::string> kTakenAndGivenBack = {"hold",   "get",     "set 1 20", "lock",
                                                     "unlock", "release", "set 0 0"};

class MoveScheduling : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    window_.speed = {100, 1, 100};  // 3 ms per step at 0.3 mm
    // Rebuilding the context makes moves go through system_'s scripted calls instead of the real
    // ones; the speed set just above is in place by then.
    RemakeContext(system_.Calls());
    // What the move runs under, seen from its first pending-input check.
    window_.onPass = [this](long) {
      // Only the first pass is recorded and only it runs duringMove_. The passes of a jog nested
      // inside the move therefore neither overwrite what the outer move was seen under nor start
      // yet another nested jog.
      if (seen_) return;
      seen_ = true;
      realtimeDuring_ = system_.Realtime();
      lockedDuring_ = system_.locked;
      wakeUpsHeldDuring_ = system_.wakeUpsHeld;
      if (duringMove_) duringMove_();
    };
  }

  // Checks both sides: the scripted system has nothing left held, and the context's own realtime
  // hold is released. The log must hold the take-and-give-back sequence exactly once, even for
  // nested moves.
  void ExpectGivenBack() {
    EXPECT_FALSE(system_.Realtime());
    EXPECT_FALSE(system_.locked);
    EXPECT_FALSE(system_.wakeUpsHeld);
    EXPECT_FALSE(Context().realtime.Held());
    EXPECT_EQ(system_.log, kTakenAndGivenBack);
  }

  vk_test::ScriptedScheduling system_;
  std::function<void()> duringMove_;
  bool seen_ = false;
  bool realtimeDuring_ = false;
  bool lockedDuring_ = false;
  bool wakeUpsHeldDuring_ = false;
};

// The ways out of a move that the parametrized test drives: a normal end, a stop click, an
// exception thrown from inside the move, and a jog run inside the move.
enum class Path { Done, Stopped, Throws, NestedMove };

struct PathRow {
  const char* name;
  bool positionMove;  // else a jog
  Path path;
};

class EveryPathOut : public MoveScheduling, public ::testing::WithParamInterface<PathRow> {
 protected:
  void Move() {
    if (GetParam().positionMove) {
      // All-zero targets move back to 0 from whatever field 0 holds, so the number of steps is set
      // by SetText27 in the test.
      machine::Va_Position(Context(), 0, 0, 0, 0);
    } else {
      machine::Command1_Click(Context(), 1);
    }
  }
};

TEST_P(EveryPathOut, GivesThePolicyAndTheMemoryLockBack) {
  const PathRow& row = GetParam();
  Context().TestAvance().SetText27(0, "0.9");  // three steps back for the position move
  bool realtimeAfterInnerMove = false;
  switch (row.path) {
    case Path::Done:
      Move();
      break;
    case Path::Stopped:
      // Command2_Click from inside the move is the stop button; it sets record_.Arret, which is
      // checked once the move returns.
      duringMove_ = [this] { machine::Command2_Click(Context()); };
      Move();
      EXPECT_EQ(record_.Arret, 1);
      break;
    case Path::Throws:
      // The exception leaves from the first pending-input check, in the middle of the move, so
      // only scope-based cleanup can give the policy and the lock back.
      duringMove_ = [] { throw std::runtime_error("the window went away"); };
      EXPECT_THROW(Move(), std::runtime_error);
      break;
    case Path::NestedMove:
      // An arrow clicked during the move runs a jog inside it.
      duringMove_ = [&] {
        machine::Command1_Click(Context(), 2);
        // Read right after the inner jog returns: the outer move still holds the policy, so the
        // inner move's exit must not have given it back.
        realtimeAfterInnerMove = system_.Realtime();
      };
      Move();
      EXPECT_TRUE(realtimeAfterInnerMove) << "the outer move still runs";
      break;
  }
  // ASSERT rather than EXPECT, because the three flags below are only written on the first pass
  // and mean nothing without it.
  ASSERT_TRUE(seen_);
  EXPECT_TRUE(realtimeDuring_);
  EXPECT_TRUE(lockedDuring_);
  EXPECT_TRUE(wakeUpsHeldDuring_);
  ExpectGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Moves, EveryPathOut,
                         ::testing::Values(PathRow{"JogDone", false, Path::Done},
                                           PathRow{"JogStopped", false, Path::Stopped},
                                           PathRow{"JogThrows", false, Path::Throws},
                                           PathRow{"JogInsideAJog", false, Path::NestedMove},
                                           PathRow{"PositionDone", true, Path::Done},
                                           PathRow{"PositionStopped", true, Path::Stopped},
                                           PathRow{"PositionThrows", true, Path::Throws},
                                           PathRow{"JogInsideAPositionMove", true,
                                                   Path::NestedMove}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the port library absent, the position move ends with PortUnavailable and the jog makes no
// step. Each still takes and gives back the policy and the lock, so the log is the sequence twice.
TEST_F(MoveScheduling, AMoveThatCannotReachThePortGivesItBackToo) {
  input32::PortLibrary absent(nullptr, "libinput32-absent.so");
  RemakeContext(system_.Calls(), &absent);
  EXPECT_EQ(machine::Va_Position(Context(), 1, 0, 0, 0), machine::MoveEnd::PortUnavailable);
  machine::Command1_Click(Context(), 1);
  EXPECT_TRUE(Steps().empty());
  EXPECT_FALSE(system_.Realtime());
  EXPECT_FALSE(system_.locked);
  std::vector<std::string> twice = kTakenAndGivenBack;
  twice.insert(twice.end(), kTakenAndGivenBack.begin(), kTakenAndGivenBack.end());
  EXPECT_EQ(system_.log, twice);
}

// allowedUpTo, lockError and holdError go straight into the scripted system to make the policy,
// the memory lock or the hold fail; notice is the expected text.
struct NoticeRow {
  const char* name;
  int allowedUpTo;
  int lockError;
  int holdError;
  const char* notice;  // "" for none
};

class Notice : public MoveScheduling, public ::testing::WithParamInterface<NoticeRow> {};

TEST_P(Notice, IsToldOnceOnStandardErrorAndInTheTestWindowsTooltip) {
  const NoticeRow& row = GetParam();
  system_.allowedUpTo = row.allowedUpTo;
  system_.lockError = row.lockError;
  system_.holdError = row.holdError;
  const std::string notice = row.notice;

  ::testing::internal::CaptureStderr();
  // Two jogs in one run: the notice must come out once, prefixed "vksetup: ", and also be kept in
  // the context and shown as the test window's tooltip.
  machine::Command1_Click(Context(), 1);
  machine::Command1_Click(Context(), 2);
  const std::string told = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(told, notice.empty() ? "" : "vksetup: " + notice + "\n") << "once, for two moves";
  EXPECT_EQ(Context().schedulingNotice, notice);
  EXPECT_EQ(Context().TestAvance().ToolTip(), notice);
  EXPECT_TRUE(boxes_->shown().empty()) << "never a message box";
  // The moves run as they would anyway.
  EXPECT_EQ(StepGroups(), (std::vector<MotorSteps>{{1, true, 4}, {1, false, 4}}));
  EXPECT_FALSE(system_.Realtime());
  EXPECT_FALSE(system_.locked);
  EXPECT_FALSE(system_.wakeUpsHeld);
}

// A hold failing with ENOENT gives no notice at all. When the policy, the lock and the hold all
// fail, only the realtime notice is given.
INSTANTIATE_TEST_SUITE_P(
    Moves, Notice,
    ::testing::Values(NoticeRow{"Allowed", 99, 0, 0, ""},
                      NoticeRow{"NotAllowed", 0, 0, 0, machine::kRealtimeNotAllowed},
                      NoticeRow{"MemoryNotLocked", 99, ENOMEM, 0, machine::kMemoryNotLocked},
                      NoticeRow{"WakeUpsNotPrompt", 99, 0, EACCES, machine::kWakeUpsNotPrompt},
                      NoticeRow{"NoLatencyRequestOnThisKernel", 99, 0, ENOENT, ""},
                      // One notice a run: the one that matters most.
                      NoticeRow{"NotAllowedAtAll", 0, ENOMEM, EACCES,
                                machine::kRealtimeNotAllowed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveScheduling, TheNoticeReachesATestWindowLoadedBeforeIt) {
  system_.allowedUpTo = 0;
  int changes = 0;
  // The listener is set after the window model is loaded, so a notice that shows up during a later
  // move can only reach the view through this change callback.
  Context().TestAvance().SetChangeListener([&] { ++changes; });
  Context().TestAvance().SetText27(0, "0.3");
  const int before = changes;
  ::testing::internal::CaptureStderr();
  // The target equals the field, yet the move still asks for scheduling and so produces the
  // notice; exactly one change call follows.
  EXPECT_EQ(machine::Va_Position(Context(), 0.3, 0, 0, 0), machine::MoveEnd::Done);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(changes, before + 1) << "the view hears of the tooltip";
  EXPECT_EQ(Context().TestAvance().ToolTip(), machine::kRealtimeNotAllowed);
}

}  // namespace
}  // namespace machine_test
