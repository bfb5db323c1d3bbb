#pragma once
// A thread's scheduling as the kernel keeps it, for the real-time guard to
// ask, with refusals scripted and every call logged ("hold", "get",
// "set 1 20", "lock", "unlock", "release").
#include <sched.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/realtime.h"

namespace vk_test {

struct ScriptedScheduling {
  int policy = SCHED_OTHER;
  int priority = 0;
  int allowedUpTo = 99;  // the highest real-time priority granted
  int lockError = 0;
  int restoreRefusals = 0;  // how many of the next returns to a normal policy fail
  long rtprioLimit = 0;
  int holdError = 0;  // the prompt wake-up request refused
  bool locked = false;
  bool wakeUpsHeld = false;
  std::vector<std::string> log;

  bool Realtime() const { return policy == SCHED_FIFO || policy == SCHED_RR; }

  platform::SchedulingCalls Calls() {
    platform::SchedulingCalls calls;
    calls.get = [this](int& p, int& prio) {
      log.push_back("get");
      p = policy;
      prio = priority;
      return 0;
    };
    calls.set = [this](int p, int prio) {
      log.push_back("set " + std::to_string(p) + " " + std::to_string(prio));
      const bool realtime = p == SCHED_FIFO || p == SCHED_RR;
      if (realtime && prio > allowedUpTo) return EPERM;
      if (!realtime && restoreRefusals > 0) {
        --restoreRefusals;
        return EPERM;
      }
      policy = p;
      priority = prio;
      return 0;
    };
    calls.rtprioLimit = [this] { return rtprioLimit; };
    calls.lockMemory = [this] {
      log.push_back("lock");
      if (lockError == 0) locked = true;
      return lockError;
    };
    calls.unlockMemory = [this] {
      log.push_back("unlock");
      locked = false;
      return 0;
    };
    calls.holdPromptWakeUps = [this] {
      log.push_back("hold");
      if (holdError == 0) wakeUpsHeld = true;
      return holdError;
    };
    calls.releasePromptWakeUps = [this] {
      log.push_back("release");
      wakeUpsHeld = false;
    };
    return calls;
  }
};

}  // namespace vk_test
