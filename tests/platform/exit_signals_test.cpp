// The last words of a process: the emergency action on crash signals and on
// a second stop signal; the stop pipe for the first. Each case runs in a
// child process, whose end the test watches.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/exit_signals.h"

namespace {

int reportFd = -1;  // the child's end of the pipe the test reads

void Emergency() {
  const char said = 'E';
  (void)!write(reportFd, &said, 1);
}

struct Ending {
  bool signalled = false;
  int signal = 0;
  int exitCode = 0;
  std::string said;  // what the child wrote: 'E' for the emergency action, 'S'<n> for a stop read
};

// Runs `body` in a child with the emergency action installed.
Ending RunChild(const std::function<void()>& body) {
  int report[2];
  EXPECT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    reportFd = report[1];
    platform::SetEmergencyAction(&Emergency);
    body();
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  Ending ending;
  ending.signalled = WIFSIGNALED(status);
  ending.signal = ending.signalled ? WTERMSIG(status) : 0;
  ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  char chunk[64];
  ssize_t got = 0;
  while ((got = read(report[0], chunk, sizeof chunk)) > 0) ending.said.append(chunk, got);
  close(report[0]);
  return ending;
}

struct CrashRow {
  const char* name;
  int signal;
  std::function<void()> crash;
};

class Crash : public ::testing::TestWithParam<CrashRow> {};

TEST_P(Crash, RunsTheEmergencyActionOnceThenTheSignalEndsTheProcess) {
  const Ending ending = RunChild([] {
    platform::InstallCrashHandlers();
    GetParam().crash();
  });
  EXPECT_TRUE(ending.signalled);
  EXPECT_EQ(ending.signal, GetParam().signal);
  EXPECT_EQ(ending.said, "E");
}

volatile int* nowhere = nullptr;
// A real write through null: the undefined-behaviour checker must let it
// reach the processor so that the signal comes.
__attribute__((no_sanitize("undefined"))) void WriteNowhere() { *nowhere = 1; }
int Recurse(int depth) {
  if (depth < 0) return 0;
  volatile char pad[4096];
  pad[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + pad[0];
}

INSTANTIATE_TEST_SUITE_P(Table, Crash,
                         ::testing::Values(CrashRow{"null_write", SIGSEGV, WriteNowhere},
                                           CrashRow{"stack_overflow", SIGSEGV, [] { Recurse(0); }},
                                           CrashRow{"abort", SIGABRT, [] { abort(); }},
                                           CrashRow{"bus", SIGBUS, [] { raise(SIGBUS); }},
                                           CrashRow{"fpe", SIGFPE, [] { raise(SIGFPE); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopRow {
  const char* name;
  std::vector<int> signals;  // sent to itself before it reads the pipe
  bool endsBySignal;
  std::string said;
};

class Stop : public ::testing::TestWithParam<StopRow> {};

TEST_P(Stop, TheFirstIsToldThroughThePipeASecondEndsTheProcess) {
  const Ending ending = RunChild([] {
    const int fd = platform::InstallStopHandlers();
    for (const int signal : GetParam().signals) raise(signal);
    unsigned char signal = 0;
    while (read(fd, &signal, 1) == 1) {
      const char said[2] = {'S', static_cast<char>('0' + signal % 10)};
      (void)!write(reportFd, said, 2);
    }
    _exit(3);
  });
  EXPECT_EQ(ending.signalled, GetParam().endsBySignal);
  if (GetParam().endsBySignal) {
    EXPECT_EQ(ending.signal, GetParam().signals.back());
  } else {
    EXPECT_EQ(ending.exitCode, 3);
  }
  EXPECT_EQ(ending.said, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Table, Stop,
                         ::testing::Values(StopRow{"term", {SIGTERM}, false, "S5"},
                                           StopRow{"int", {SIGINT}, false, "S2"},
                                           StopRow{"hup", {SIGHUP}, false, "S1"},
                                           StopRow{"int_then_term", {SIGINT, SIGTERM}, true, "E"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmergencyAction, RunsAtMostOnce) {
  const Ending ending = RunChild([] {
    platform::RunEmergencyAction();
    platform::RunEmergencyAction();
  });
  EXPECT_EQ(ending.exitCode, 0);
  EXPECT_EQ(ending.said, "E");
}

}  // namespace
