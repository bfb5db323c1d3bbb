/*
 * When the outermost scope is entered, calibrates the wait to the scheduling the guard obtained.
 * It then tells the first problem found: real time refused, memory not locked, or prompt wake-ups
 * not allowed.
 */
#include "machine/move_scope.h"

#include <cerrno>
#include <cstdio>

#include "machine/test_avance_model.h"

namespace machine {

namespace {

void Tell(MachineContext& context, const char* notice) {
  // Only the first notice of the run is kept and printed. The test window's tooltip is refreshed
  // only if its model already exists, so this never creates it.
  if (!context.schedulingNotice.empty()) return;
  context.schedulingNotice = notice;
  std::fprintf(stderr, "vksetup: %s\n", notice);
  if (context.TestAvanceLoaded()) context.TestAvance().ToolTipChanged();
}

}  // namespace

MoveScope::MoveScope(MachineContext& context) : guard_(context.realtime) {
  if (!guard_.outermost()) return;
  const platform::SchedulingOutcome& outcome = guard_.outcome();
  context.wait.Calibrate(outcome.realtime);
  if (!outcome.realtime) {
    Tell(context, kRealtimeNotAllowed);
  } else if (outcome.memoryError != 0) {
    Tell(context, kMemoryNotLocked);
  } else if (outcome.wakeUpError == EACCES || outcome.wakeUpError == EPERM) {
    // A kernel without the request (no such device) has nothing to allow.
    Tell(context, kWakeUpsNotPrompt);
  }
}

}  // namespace machine
