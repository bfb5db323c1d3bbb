/*
 * Turns stop signals into Qt callbacks by watching the descriptor from InstallStopHandlers for
 * reads and passing each byte read to onStop as the signal number; returns false when no
 * descriptor is given.
 */
#include "platform/stop_signal_notifier.h"

#include <unistd.h>

#include <QSocketNotifier>

#include "platform/exit_signals.h"

namespace platform {

bool WatchStopSignals(QObject* parent, std::function<void(int signal)> onStop) {
  const int fd = InstallStopHandlers();
  if (fd < 0) return false;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent, [fd, onStop] {
    unsigned char signal = 0;
    while (read(fd, &signal, 1) == 1) onStop(signal);
  });
  return true;
}

}  // namespace platform
