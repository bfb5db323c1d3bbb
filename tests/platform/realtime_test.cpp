// Real-time scheduling of a move: what the guard asks the system for, and
// that it always gives it back. Scripted system calls, then the real ones
// (as root, and in a child that is not allowed or only up to its limit).
#include "platform/realtime.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vk_test/scripted_scheduling.h"

namespace {

using platform::RealtimeScheduling;
using platform::SchedulingOutcome;
using vk_test::ScriptedScheduling;

struct GuardRow {
  const char* name;
  ScriptedScheduling system;
  SchedulingOutcome during;
  int policyDuring;
  int priorityDuring;
  std::vector<std::string> log;  // every call, through the end of the guard
  int policyAfter;
  int priorityAfter;
};

class Guard : public ::testing::TestWithParam<GuardRow> {};

TEST_P(Guard, AsksForRealtimeAndGivesBackWhatItTook) {
  const GuardRow& row = GetParam();
  // A copy, so each run starts from the row's script and its log holds only this run's calls.
  ScriptedScheduling system = row.system;
  // The scheduling gets the script's calls, so every system call the guard makes lands in the
  // script's state and log.
  RealtimeScheduling scheduling(system.Calls());
  {
    const RealtimeScheduling::Guard guard(scheduling);
    EXPECT_EQ(guard.outcome().realtime, row.during.realtime);
    EXPECT_EQ(guard.outcome().policyError, row.during.policyError);
    EXPECT_EQ(guard.outcome().memoryLocked, row.during.memoryLocked);
    EXPECT_EQ(guard.outcome().memoryError, row.during.memoryError);
    EXPECT_EQ(guard.outcome().promptWakeUps, row.during.promptWakeUps);
    EXPECT_EQ(guard.outcome().wakeUpError, row.during.wakeUpError);
    EXPECT_EQ(system.wakeUpsHeld, row.during.promptWakeUps);
    EXPECT_EQ(system.policy, row.policyDuring);
    EXPECT_EQ(system.priority, row.priorityDuring);
    EXPECT_EQ(system.locked, row.during.memoryLocked);
  }
  // Leaving the scope ran the guard's destructor: the log now holds every call through the
  // give-back, and nothing may stay locked or held.
  EXPECT_EQ(system.log, row.log);
  EXPECT_EQ(system.policy, row.policyAfter);
  EXPECT_EQ(system.priority, row.priorityAfter);
  EXPECT_FALSE(system.locked);
  EXPECT_FALSE(system.wakeUpsHeld);
  EXPECT_FALSE(scheduling.Held());
}

// Rows pass 99 to have FIFO at 20 granted outright, 5 with a limit of 5 to have only the retry at
// 5 granted, and 0 to refuse; lockError is the errno the memory lock fails with.
ScriptedScheduling System(int allowedUpTo, long limit = 0, int lockError = 0) {
  ScriptedScheduling system;
  system.allowedUpTo = allowedUpTo;
  system.rtprioLimit = limit;
  system.lockError = lockError;
  return system;
}

// Starts at round-robin priority 40, so the guard finds real-time already in place.
ScriptedScheduling AlreadyRealtime() {
  ScriptedScheduling system;
  system.policy = SCHED_RR;
  system.priority = 40;
  return system;
}

// The wake-up hold fails with EACCES while the rest of the script grants as usual.
ScriptedScheduling WakeUpsRefused() {
  ScriptedScheduling system;
  system.holdError = EACCES;
  return system;
}

// Starts at the batch policy; rows pass 0 to let the restore to batch go through and 1 to have it
// refused once.
ScriptedScheduling RestoreRefused(int refusals) {
  ScriptedScheduling system;
  system.policy = SCHED_BATCH;
  system.restoreRefusals = refusals;
  return system;
}

// Log entries the script records; a set names the policy by its Linux number, then the priority: 0
// normal, 1 FIFO, 3 batch.
const std::string kGet = "get";
const std::string kFifo20 = "set 1 20";
const std::string kLock = "lock";
const std::string kUnlock = "unlock";
const std::string kHold = "hold";
const std::string kRelease = "release";

// Order the rows fix: the wake-up hold comes first, then reading the current policy, FIFO at 20
// and the memory lock; leaving unlocks, then releases the hold, then restores the saved policy.
// Only what was granted is undone: a refused policy brings no lock attempt and no restore, a
// refused lock no unlock, a refused hold no release. A refused FIFO at 20 is retried at the
// RLIMIT_RTPRIO limit when one is set, and a thread already real-time is left alone, without a
// lock.
INSTANTIATE_TEST_SUITE_P(
    Realtime, Guard,
    ::testing::Values(GuardRow{"Allowed",
                               System(99),
                               {true, 0, true, 0, true, 0},
                               SCHED_FIFO,
                               20,
                               {kHold, kGet, kFifo20, kLock, kUnlock, kRelease, "set 0 0"},
                               SCHED_OTHER,
                               0},
                      // RLIMIT_RTPRIO 5 without CAP_SYS_NICE: the limit is as high as it goes.
                      GuardRow{"UpToTheLimit",
                               System(5, 5),
                               {true, 0, true, 0, true, 0},
                               SCHED_FIFO,
                               5,
                               {kHold, kGet, kFifo20, "set 1 5", kLock, kUnlock, kRelease, "set 0 0"},
                               SCHED_OTHER,
                               0},
                      GuardRow{"NotAllowed",
                               System(0, 0),
                               {false, EPERM, false, 0, true, 0},
                               SCHED_OTHER,
                               0,
                               {kHold, kGet, kFifo20, kRelease},
                               SCHED_OTHER,
                               0},
                      // A limit that the kernel refuses all the same is no permission either.
                      GuardRow{"LimitRefusedToo",
                               System(0, 5),
                               {false, EPERM, false, 0, true, 0},
                               SCHED_OTHER,
                               0,
                               {kHold, kGet, kFifo20, "set 1 5", kRelease},
                               SCHED_OTHER,
                               0},
                      GuardRow{"MemoryRefused",
                               System(99, 0, ENOMEM),
                               {true, 0, false, ENOMEM, true, 0},
                               SCHED_FIFO,
                               20,
                               {kHold, kGet, kFifo20, kLock, kRelease, "set 0 0"},
                               SCHED_OTHER,
                               0},
                      // Real-time all the same, only the processors may doze.
                      GuardRow{"WakeUpsRefused",
                               WakeUpsRefused(),
                               {true, 0, true, 0, false, EACCES},
                               SCHED_FIFO,
                               20,
                               {kHold, kGet, kFifo20, kLock, kUnlock, "set 0 0"},
                               SCHED_OTHER,
                               0},
                      GuardRow{"AlreadyRealtime",
                               AlreadyRealtime(),
                               {true, 0, false, 0, true, 0},
                               SCHED_RR,
                               40,
                               {kHold, kGet, kRelease},
                               SCHED_RR,
                               40},
                      // Back to the saved policy (batch); failing that, to the normal one.
                      GuardRow{"RestoresThePolicyItFound",
                               RestoreRefused(0),
                               {true, 0, true, 0, true, 0},
                               SCHED_FIFO,
                               20,
                               {kHold, kGet, kFifo20, kLock, kUnlock, kRelease, "set 3 0"},
                               SCHED_BATCH,
                               0},
                      GuardRow{"FallsBackToNormalWhenRefused",
                               RestoreRefused(1),
                               {true, 0, true, 0, true, 0},
                               SCHED_FIFO,
                               20,
                               {kHold, kGet, kFifo20, kLock, kUnlock, kRelease, "set 3 0", "set 0 0"},
                               SCHED_OTHER,
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner guard makes no calls of its own and reports the outer guard's real-time; its end must
// leave FIFO, the lock and the hold in place, and the log shows a single take and give-back.
TEST(RealtimeNesting, OnlyTheOutermostGuardTakesAndGivesBack) {
  ScriptedScheduling system;
  RealtimeScheduling scheduling(system.Calls());
  {
    const RealtimeScheduling::Guard outer(scheduling);
    EXPECT_TRUE(outer.outermost());
    {
      const RealtimeScheduling::Guard inner(scheduling);
      EXPECT_FALSE(inner.outermost());
      EXPECT_TRUE(inner.outcome().realtime);
    }
    EXPECT_EQ(system.policy, SCHED_FIFO) << "the outer move still runs";
    EXPECT_TRUE(system.locked);
    EXPECT_TRUE(scheduling.Held());
  }
  EXPECT_EQ(system.log, (std::vector<std::string>{kHold, kGet, kFifo20, kLock, kUnlock, kRelease,
                                                  "set 0 0"}));
}

// Both guards unwind through the exception; afterwards nothing is held, and a new guard acts
// again, so a later move is not treated as nested inside the ones that threw.
TEST(RealtimeNesting, AnExceptionLeavesNothingHeld) {
  ScriptedScheduling system;
  RealtimeScheduling scheduling(system.Calls());
  EXPECT_THROW(
      {
        const RealtimeScheduling::Guard outer(scheduling);
        const RealtimeScheduling::Guard inner(scheduling);
        throw std::runtime_error("port gone");
      },
      std::runtime_error);
  EXPECT_EQ(system.policy, SCHED_OTHER);
  EXPECT_FALSE(system.locked);
  EXPECT_FALSE(system.wakeUpsHeld);
  EXPECT_FALSE(scheduling.Held());
  // And the next move takes it again.
  const RealtimeScheduling::Guard again(scheduling);
  EXPECT_EQ(system.policy, SCHED_FIFO);
}

// Memory locked by the process, in kB, from /proc.
long LockedKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  // Reads whitespace-separated tokens until VmLck:, whose next token is the number; -1 when the
  // field is absent.
  while (status >> key) {
    if (key == "VmLck:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

constexpr const char* kCpuLatency = "/dev/cpu_dma_latency";

// Whether this process holds the CPU latency request open.
bool HoldsLatencyRequest() {
  // Compares the target of each open descriptor link with the device path; a folder that cannot be
  // opened gives false, since ec replaces the exception.
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    if (std::filesystem::read_symlink(fd.path(), ec) == kCpuLatency) return true;
  }
  return false;
}

// The latency the kernel now grants every processor, in microseconds.
std::optional<std::int32_t> CpuLatencyTarget() {
  // The device yields the current target as a raw 32-bit integer; a failed open or short read
  // gives nullopt.
  std::ifstream in(kCpuLatency, std::ios::binary);
  std::int32_t value = 0;
  if (!in.read(reinterpret_cast<char*>(&value), sizeof value)) return std::nullopt;
  return value;
}

// Fields left at -1 or nullopt mean nothing was observed.
struct Observed {
  int policy = -1;
  int priority = -1;
  long lockedKb = -1;
  bool holdsLatencyRequest = false;
  std::optional<std::int32_t> cpuLatency;
};

// A snapshot of the caller: pid 0 in the sched calls means the calling thread.
Observed Now() {
  Observed observed;
  observed.policy = ::sched_getscheduler(0);
  sched_param param{};
  ::sched_getparam(0, &param);
  observed.priority = param.sched_priority;
  observed.lockedKb = LockedKilobytes();
  observed.holdsLatencyRequest = HoldsLatencyRequest();
  observed.cpuLatency = CpuLatencyTarget();
  return observed;
}

// One real guard on this thread: what it got, and what the thread had
// before, during and after it.
struct GuardRun {
  Observed before;
  SchedulingOutcome outcome;
  Observed during;
  Observed after;
};

// before is taken outside the guard and after once it has been destroyed, so a test can compare
// the thread's state across the guard's whole life.
GuardRun RunGuard() {
  GuardRun run;
  run.before = Now();
  RealtimeScheduling scheduling;
  {
    const RealtimeScheduling::Guard guard(scheduling);
    run.outcome = guard.outcome();
    run.during = Now();
  }
  run.after = Now();
  return run;
}

// The test process must start at the normal policy for the before and after comparison to mean
// anything; a system that refuses real-time skips the test.
TEST(RealtimeSystem, ThisThreadRunsFifoAndLockedDuringTheGuardOnly) {
  const auto [before, outcome, during, after] = RunGuard();
  ASSERT_EQ(before.policy, SCHED_OTHER);
  if (!outcome.realtime) GTEST_SKIP() << "real-time scheduling is not allowed here";
  EXPECT_EQ(during.policy, SCHED_FIFO);
  EXPECT_EQ(during.priority, RealtimeScheduling::kPriority);
  // AddressSanitizer turns mlockall into a no-op (its shadow memory must
  // never be locked), so only an ordinary build shows locked pages.
#ifndef __SANITIZE_ADDRESS__
  if (outcome.memoryLocked) {
    EXPECT_GT(during.lockedKb, 0);
  }
#endif
  EXPECT_EQ(after.policy, before.policy);
  EXPECT_EQ(after.priority, before.priority);
  EXPECT_EQ(after.lockedKb, before.lockedKb);
}

// During the guard the process must hold the latency device open with a target of 0 in effect;
// once the guard is gone the descriptor must be closed.
TEST(RealtimeSystem, ProcessorsAreAskedToWakePromptlyDuringTheGuardOnly) {
  const auto [before, outcome, during, after] = RunGuard();
  if (!outcome.promptWakeUps) {
    GTEST_SKIP() << kCpuLatency << " is not writable here: " << std::strerror(outcome.wakeUpError);
  }
  EXPECT_TRUE(during.holdsLatencyRequest);
  EXPECT_EQ(during.cpuLatency, 0);
  EXPECT_FALSE(after.holdsLatencyRequest) << "given back with the move";
}

// Runs the real guard in a child that gave up root and has the given
// RLIMIT_RTPRIO: what it got, and what it had after.
struct ChildResult {
  bool limitSet = false;  // raising a limit needs CAP_SYS_RESOURCE, which may be gone
  SchedulingOutcome outcome;
  Observed during;
  Observed after;
};

// Forks so that giving up root and changing limits touch only the child; the child sends its
// ChildResult back through the pipe as raw bytes, which the parent reads into the same type.
ChildResult InUnprivilegedChild(rlim_t rtprio) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Soft and hard limits are equal, and once root is gone the child cannot raise the hard one.
    const rlimit limit{rtprio, rtprio};
    const rlimit memlock{64 * 1024, 64 * 1024};  // far below what a process maps
    ChildResult result;
    result.limitSet = ::setrlimit(RLIMIT_RTPRIO, &limit) == 0;
    // Giving up root drops CAP_SYS_NICE and CAP_IPC_LOCK with it.
    if (::setrlimit(RLIMIT_MEMLOCK, &memlock) != 0 || ::setgid(65534) != 0 ||
        ::setuid(65534) != 0) {
      ::_exit(2);
    }
    // When the limit could not be set the guard is not run, and the result carries only limitSet
    // false.
    if (result.limitSet) {
      RealtimeScheduling scheduling;
      {
        const RealtimeScheduling::Guard guard(scheduling);
        result.outcome = guard.outcome();
        result.during = Now();
      }
      result.after = Now();
    }
    // _exit ends the child without running the test framework's exit handlers; 3 marks a short
    // write, 2 a failed setup.
    const bool written = ::write(fds[1], &result, sizeof result) == sizeof result;
    ::_exit(written ? 0 : 3);
  }
  ::close(fds[1]);
  ChildResult result;
  const bool read = ::read(fds[0], &result, sizeof result) == sizeof result;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A short read or a child that did not exit with 0 throws, failing the calling test rather than
  // letting it check a default result.
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("child failed");
  }
  return result;
}

class UnprivilegedChild : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only root can set these limits and change to another user, so without it these tests are
    // skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up an unprivileged child";
  }
};

// With RLIMIT_RTPRIO 0 and no root, every request fails: FIFO with EPERM, the latency device with
// EACCES, and the thread keeps the normal policy with nothing locked.
TEST_F(UnprivilegedChild, WithoutTheCapabilityOrALimitTheMoveRunsAsItWas) {
  const ChildResult child = InUnprivilegedChild(0);
  ASSERT_TRUE(child.limitSet) << "lowering a limit is always allowed";
  EXPECT_FALSE(child.outcome.realtime);
  EXPECT_EQ(child.outcome.policyError, EPERM);
  EXPECT_FALSE(child.outcome.memoryLocked);
  EXPECT_FALSE(child.outcome.promptWakeUps) << "the latency request is root's alone";
  EXPECT_EQ(child.outcome.wakeUpError, EACCES);
  EXPECT_EQ(child.during.policy, SCHED_OTHER);
  EXPECT_EQ(child.during.lockedKb, 0);
  EXPECT_EQ(child.after.policy, SCHED_OTHER);
}

// Limit 5 lies below the priority first asked for (20 in the scripted log), so the child ends up
// FIFO at 5 as in the UpToTheLimit script, and is back at normal priority 0 afterwards.
TEST_F(UnprivilegedChild, ALimitBelowThePriorityGivesRealtimeAtTheLimit) {
  const ChildResult child = InUnprivilegedChild(5);
  if (!child.limitSet) GTEST_SKIP() << "RLIMIT_RTPRIO cannot be raised here";
  EXPECT_TRUE(child.outcome.realtime);
  EXPECT_EQ(child.during.policy, SCHED_FIFO);
  EXPECT_EQ(child.during.priority, 5);
  // RLIMIT_MEMLOCK is far below what the process maps: locking is refused.
  EXPECT_FALSE(child.outcome.memoryLocked);
  EXPECT_NE(child.outcome.memoryError, 0);
  EXPECT_EQ(child.after.policy, SCHED_OTHER);
  EXPECT_EQ(child.after.priority, 0);
}

}  // namespace
