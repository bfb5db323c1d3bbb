#pragma once
// Real-time scheduling for the thread that runs a move. The outermost guard
// asks for SCHED_FIFO at a moderate priority and locks the process's memory;
// when it goes (the move ends, is stopped, fails or throws) the thread gets
// its previous policy back and the memory is unlocked. Guards nest: a move
// started inside a move (a click delivered by its pending-input check)
// changes nothing and gives nothing back early.
//
// The kernel decides what is allowed (CAP_SYS_NICE, or a non-zero
// RLIMIT_RTPRIO up to which an unprivileged thread may go), so the guard just
// asks: at kPriority, then at the limit when that is lower. When it is not
// allowed the thread keeps its policy and the outcome says why. Memory
// locking may be refused on its own (RLIMIT_MEMLOCK): the move then runs
// real-time with its memory unlocked. A thread that is real-time already is
// left as it is.
//
// A thread that sleeps between steps also needs its processor to wake on
// time: for the same span the guard asks that processors stay out of idle
// states slower to leave than that (the kernel's CPU latency request). On a
// virtual machine this keeps the processor from handing its time back to the
// host, whose wake-ups otherwise come milliseconds late now and then. It is
// asked for under either policy, and may be refused on its own.
//
// One instance per thread that runs moves; use it from that thread only.
#include <functional>

namespace platform {

// The system calls the guard makes, all on the calling thread. 0 or an errno.
struct SchedulingCalls {
  std::function<int(int& policy, int& priority)> get;
  std::function<int(int policy, int priority)> set;
  // Soft RLIMIT_RTPRIO; unlimited reads as a large number.
  std::function<long()> rtprioLimit;
  // Locks what is mapped now and what will be (pages as they are touched).
  std::function<int()> lockMemory;
  std::function<int()> unlockMemory;
  // Asks for prompt wake-ups until the release; 0 or an errno.
  std::function<int()> holdPromptWakeUps;
  std::function<void()> releasePromptWakeUps;

  static SchedulingCalls System();
};

struct SchedulingOutcome {
  bool realtime = false;  // the thread runs under a real-time policy
  int policyError = 0;    // why it does not (EPERM: not allowed)
  bool memoryLocked = false;
  int memoryError = 0;  // why it is not (ENOMEM, EPERM: not allowed)
  bool promptWakeUps = false;
  int wakeUpError = 0;  // why not (EACCES: not allowed)
};

class RealtimeScheduling {
 public:
  // Above every normal thread, below the kernel's interrupt threads (50), so
  // the port's and the USB card's interrupts still get through.
  static constexpr int kPriority = 20;

  explicit RealtimeScheduling(SchedulingCalls calls = SchedulingCalls::System());
  RealtimeScheduling(const RealtimeScheduling&) = delete;
  RealtimeScheduling& operator=(const RealtimeScheduling&) = delete;

  class Guard {
   public:
    explicit Guard(RealtimeScheduling& scheduling);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // The guard that changed the policy (and gives it back).
    bool outermost() const { return outermost_; }
    const SchedulingOutcome& outcome() const { return scheduling_.outcome_; }

   private:
    RealtimeScheduling& scheduling_;
    bool outermost_;
  };

  bool Held() const { return depth_ > 0; }

 private:
  void Acquire();
  void Release();

  SchedulingCalls calls_;
  int depth_ = 0;
  bool changed_ = false;  // the policy is ours to give back
  int savedPolicy_ = 0;
  int savedPriority_ = 0;
  SchedulingOutcome outcome_;
};

}  // namespace platform
