/*
 * Routes fatal and stop signals. A crash signal runs the emergency action at most once, then ends
 * the process by the signal's default action. The first stop signal only writes a byte to a
 * non-blocking pipe whose read end InstallStopHandlers hands to the caller. A later stop signal,
 * or a failed write, ends the process the way a crash does.
 */
#include "platform/exit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

std::atomic<EmergencyAction> emergencyAction{nullptr};
// Set by exchange, so the action runs at most once even when a crash and a stop signal both reach
// it.
std::atomic<bool> emergencyRan{false};
// Write end of the stop pipe; it is stored before any stop handler is installed.
std::atomic<int> stopPipeWrite{-1};
// Counts stop signals; only the first one, seen while the count is 0, gets the gentle pipe path.
std::atomic<int> stopsPending{0};

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Ends the process by the signal's default action: reset, then raised again;
// it is blocked inside the handler and strikes as soon as the handler returns.
void EndBySignal(int signal) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

void OnCrash(int signal) {
  RunEmergencyAction();
  EndBySignal(signal);
}

void OnStop(int signal) {
  // The write may change errno under the interrupted code, so errno is restored when the handler
  // returns normally.
  const int savedErrno = errno;
  if (stopsPending.fetch_add(1) == 0) {
    const auto byte = static_cast<unsigned char>(signal);
    if (write(stopPipeWrite.load(), &byte, 1) == 1) {
      errno = savedErrno;
      return;
    }
  }
  // Reached on a second stop signal, or when the byte could not be written.
  RunEmergencyAction();
  EndBySignal(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void SetEmergencyAction(EmergencyAction action) { emergencyAction.store(action); }

void RunEmergencyAction() {
  const EmergencyAction action = emergencyAction.load();
  if (action != nullptr && !emergencyRan.exchange(true)) action();
}

void InstallCrashHandlers() {
  static const bool installed = [] {
    // An alternate stack lets OnCrash run even after a stack overflow raised the SIGSEGV.
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    sigaltstack(&alternate, nullptr);
    for (const int signal : kCrashSignals) Install(signal, &OnCrash, SA_ONSTACK);
    return true;
  }();
  (void)installed;
}

int InstallStopHandlers() {
  static const int readEnd = [] {
    int ends[2];
    // On failure -1 is cached, so no stop handler is installed, now or on any later call.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    stopPipeWrite.store(ends[1]);
    // SA_RESTART lets system calls interrupted by a stop signal resume instead of failing with
    // EINTR.
    for (const int signal : kStopSignals) Install(signal, &OnStop, SA_RESTART);
    return ends[0];
  }();
  return readEnd;
}

}  // namespace platform
