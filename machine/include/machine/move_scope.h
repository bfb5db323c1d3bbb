#pragma once
// What every move runs under (a jog, a position move, the calibration
// heating): real-time scheduling and processors kept awake where the system
// allows it, given back when the scope ends on any path out (done, STOP,
// error, exception); the wait between the loop's events measured under that
// policy; and, when real-time scheduling is not allowed, memory cannot be
// locked or the processors may not be kept awake, one quiet notice a run (the
// first of these that applies), on standard error and in the motor test
// window's tooltip. Scopes nest: a move started inside a move (a click its
// pending-input check delivered) runs under the outer one's.
#include "machine/context.h"

namespace machine {

inline constexpr const char* kRealtimeNotAllowed =
    "Real-time scheduling is not allowed: moves run at normal priority and a busy computer can "
    "delay their steps. The README (\"Real-time scheduling\") tells how to allow it.";
inline constexpr const char* kMemoryNotLocked =
    "Memory cannot be locked during moves: a step can wait for memory the system paged out. The "
    "README (\"Real-time scheduling\") tells how to allow it.";
inline constexpr const char* kWakeUpsNotPrompt =
    "The processors cannot be kept awake during moves: a step can wait for one to wake. The "
    "README (\"Real-time scheduling\") tells how to allow it.";

class MoveScope {
 public:
  explicit MoveScope(MachineContext& context);
  MoveScope(const MoveScope&) = delete;
  MoveScope& operator=(const MoveScope&) = delete;

 private:
  platform::RealtimeScheduling::Guard guard_;
};

}  // namespace machine
