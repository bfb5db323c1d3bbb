#pragma once
// Answers the stop signals (SIGINT, SIGTERM, SIGHUP; platform/exit_signals.h)
// from the event loop: the handler is installed and each signal that arrives
// runs `onStop` on the GUI thread, where the program's normal shutdown can run.
#include <QObject>
#include <functional>

namespace platform {

// False when the signal pipe cannot be made (the signals then keep their
// default action). The watch belongs to `parent`.
bool WatchStopSignals(QObject* parent, std::function<void(int signal)> onStop);

}  // namespace platform
