#include "platform/realtime.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>

#include "unique_fd.h"

namespace platform {

namespace {

bool IsRealtime(int policy) { return policy == SCHED_FIFO || policy == SCHED_RR; }

int ErrnoOf(int result) { return result == 0 ? 0 : errno; }

}  // namespace

SchedulingCalls SchedulingCalls::System() {
  SchedulingCalls calls;
  // Pid 0 is the calling thread: the policy is a thread's, not the process's.
  calls.get = [](int& policy, int& priority) {
    const int current = ::sched_getscheduler(0);
    if (current < 0) return errno;
    sched_param param{};
    if (::sched_getparam(0, &param) != 0) return errno;
    policy = current;
    priority = param.sched_priority;
    return 0;
  };
  calls.set = [](int policy, int priority) {
    sched_param param{};
    param.sched_priority = priority;
    return ErrnoOf(::sched_setscheduler(0, policy, &param));
  };
  calls.rtprioLimit = [] {
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0) return 0L;
    return limit.rlim_cur == RLIM_INFINITY ? LONG_MAX : static_cast<long>(limit.rlim_cur);
  };
  // On fault: locking must not read the whole of every library mapped into
  // the process at the start of each move; what the loop touches is resident.
  calls.lockMemory = [] { return ErrnoOf(::mlockall(MCL_CURRENT | MCL_FUTURE | MCL_ONFAULT)); };
  calls.unlockMemory = [] { return ErrnoOf(::munlockall()); };
  // The request lasts while the file stays open: 0 us, no idle state at all
  // but polling.
  auto request = std::make_shared<detail::UniqueFd>();
  calls.holdPromptWakeUps = [request] {
    detail::UniqueFd file(::open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) return errno;
    const std::int32_t microseconds = 0;
    if (::write(file.get(), &microseconds, sizeof microseconds) != sizeof microseconds) {
      return errno != 0 ? errno : EIO;
    }
    *request = std::move(file);
    return 0;
  };
  calls.releasePromptWakeUps = [request] { *request = detail::UniqueFd(); };
  return calls;
}

RealtimeScheduling::RealtimeScheduling(SchedulingCalls calls) : calls_(std::move(calls)) {}

RealtimeScheduling::Guard::Guard(RealtimeScheduling& scheduling)
    : scheduling_(scheduling), outermost_(scheduling.depth_ == 0) {
  if (outermost_) scheduling_.Acquire();
  ++scheduling_.depth_;
}

RealtimeScheduling::Guard::~Guard() {
  --scheduling_.depth_;
  if (outermost_) scheduling_.Release();
}

void RealtimeScheduling::Acquire() {
  outcome_ = {};
  changed_ = false;
  outcome_.wakeUpError = calls_.holdPromptWakeUps();
  outcome_.promptWakeUps = outcome_.wakeUpError == 0;
  int policy = 0;
  int priority = 0;
  if (const int error = calls_.get(policy, priority)) {
    outcome_.policyError = error;
    return;
  }
  // Someone made this thread real-time already: theirs to manage.
  if (IsRealtime(policy)) {
    outcome_.realtime = true;
    return;
  }
  int error = calls_.set(SCHED_FIFO, kPriority);
  if (error == EPERM) {
    const long limit = calls_.rtprioLimit();
    if (limit > 0 && limit < kPriority) error = calls_.set(SCHED_FIFO, static_cast<int>(limit));
  }
  if (error != 0) {
    outcome_.policyError = error;
    return;
  }
  changed_ = true;
  savedPolicy_ = policy;
  savedPriority_ = priority;
  outcome_.realtime = true;
  outcome_.memoryError = calls_.lockMemory();
  outcome_.memoryLocked = outcome_.memoryError == 0;
}

void RealtimeScheduling::Release() {
  if (outcome_.memoryLocked) calls_.unlockMemory();
  if (outcome_.promptWakeUps) calls_.releasePromptWakeUps();
  if (!changed_) return;
  changed_ = false;
  // Lowering one's own policy is always allowed; should the saved one be
  // refused all the same, the normal policy is better than staying real-time.
  if (calls_.set(savedPolicy_, savedPriority_) == 0) return;
  const int error = calls_.set(SCHED_OTHER, 0);
  if (error != 0) {
    std::fprintf(stderr, "vksetup: cannot leave real-time scheduling: %s\n", std::strerror(error));
  }
}

}  // namespace platform
