#pragma once
// A request from outside to end the program (SIGTERM, SIGINT, SIGHUP: a
// session logging out, a service manager, kill) closes the window the normal
// way, so the shutdown saves the configuration as "&Quitter" does. The
// signal handler only writes a byte to a pipe; the event loop does the rest.
// Create it first thing in main: a request that arrives before the window
// exists is kept until the window is given.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace platform {

class TerminationRequests : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance per process.
  explicit TerminationRequests(QObject* parent = nullptr);
  ~TerminationRequests() override;
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

  // The window a request closes (a request already received closes it at
  // the next turn of the event loop).
  void CloseOnRequest(QWidget* window);

 private:
  void OnRequest();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  QPointer<QWidget> window_;
  bool requested_ = false;
};

}  // namespace platform
