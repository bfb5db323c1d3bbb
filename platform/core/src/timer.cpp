/*
 * Holds one process-wide timer factory under a mutex; a copy is taken under the lock and called
 * after it is released, giving null when none is installed.
 */
#include "platform/timer.h"

#include <mutex>

namespace platform {

namespace {

std::mutex sourceMutex;
TimerSource installedSource;

}  // namespace

void SetTimerSource(TimerSource source) {
  const std::lock_guard lock(sourceMutex);
  installedSource = std::move(source);
}

std::unique_ptr<Timer> TimerFromInstalledSource() {
  TimerSource source;
  {
    const std::lock_guard lock(sourceMutex);
    source = installedSource;
  }
  return source ? source() : nullptr;
}

}  // namespace platform
