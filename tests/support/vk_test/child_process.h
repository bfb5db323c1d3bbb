#pragma once
// A program run by a test as a separate process: its output collected, its
// end awaited with a time limit, signals sent to it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk_test {

class ChildProcess {
 public:
  // Starts the program with the arguments, in the test's environment plus
  // `environment` ("NAME=value" each).
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {}) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    output_ = out[0];
    fcntl(output_, F_SETFL, O_NONBLOCK);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }

  // The wait status once the program ended within the time limit.
  std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
      Drain(10);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else if (std::chrono::steady_clock::now() > end) {
        return std::nullopt;
      }
    }
    Drain(0);
    return status_;
  }

  // Waits until the output holds the text; false at the time limit or when
  // the program ended without it.
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (output().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      int status = 0;
      if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
      if (status_) {
        Drain(0);
        return output().find(text) != std::string::npos;
      }
      Drain(10);
    }
    return true;
  }

  const std::string& output() const { return collected_; }

 private:
  void Drain(int waitMs) {
    pollfd readable{output_, POLLIN, 0};
    if (poll(&readable, 1, waitMs) <= 0) return;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(output_, chunk, sizeof chunk)) > 0)
      collected_.append(chunk, static_cast<std::size_t>(got));
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::optional<int> status_;
  std::string collected_;
};

}  // namespace vk_test
