/*
 * Makes the platform Timer, preferring one from an installed source and otherwise a QTimer-backed
 * one. Interval and enabled flag can be set in either order, because Apply runs the QTimer only
 * while it is enabled with a positive interval.
 */
#include "platform/qt_timer.h"

#include <QTimer>

namespace platform {

namespace {

class QtTimer final : public Timer {
 public:
  QtTimer() {
    timer_.setTimerType(Qt::PreciseTimer);  // 1 ms repeats stay 1 ms
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
  }
  void SetInterval(int milliseconds) override {
    interval_ = milliseconds;
    Apply();
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    // Enabling a timer that is already enabled does nothing, so its running count is not
    // restarted.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
  }
  bool Enabled() const override { return enabled_; }

 private:
  // Starting again restarts the count, as the classic timer does.
  void Apply() {
    if (enabled_ && interval_ > 0) {
      timer_.start(interval_);
    } else {
      timer_.stop();
    }
  }

  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace

std::unique_ptr<Timer> MakeTimer() {
  if (std::unique_ptr<Timer> installed = TimerFromInstalledSource()) return installed;
  return std::make_unique<QtTimer>();
}

}  // namespace platform
