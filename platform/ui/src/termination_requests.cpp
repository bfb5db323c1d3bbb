/*
 * Turns SIGTERM, SIGINT and SIGHUP into a request to close a chosen window through a non-blocking
 * pipe. The handler writes one byte, and a notifier on the owning thread drains the pipe, records
 * the request and closes the window. A request that arrives before a window is given is kept and
 * acted on by CloseOnRequest.
 */
#include "platform/termination_requests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<int> requestPipe{-1};

// Only async-signal-safe calls here.
void OnSignal(int) {
  // errno is saved and restored so the interrupted code does not see an error left by the write.
  const int saved = errno;
  const int fd = requestPipe.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  requestPipe.store(pipe_[1]);
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::OnRequest);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationRequests::~TerminationRequests() {
  if (pipe_[0] < 0) return;
  for (int signal : kSignals) ::signal(signal, SIG_DFL);
  requestPipe.store(-1);
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationRequests::CloseOnRequest(QWidget* window) {
  window_ = window;
  // The close is queued rather than done at once, so the caller returns before the window goes.
  if (requested_ && window_) QTimer::singleShot(0, window_, &QWidget::close);
}

void TerminationRequests::OnRequest() {
  char bytes[16];
  // The pipe is non-blocking, so the loop ends once it is empty, and several signals give one
  // request.
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  requested_ = true;
  if (window_) window_->close();
}

}  // namespace platform
