// A stop signal closes the watched window through its normal close, also
// when it arrived before the window and its watch existed (the program
// installs the handlers first thing).
#include <signal.h>

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/exit_signals.h"
#include "platform/stop_signal_notifier.h"

namespace {

class CountingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    event->accept();
  }
};

TEST(StopSignal, ASignalBeforeTheWindowIsKeptUntilTheWatchTakesIt) {
  ASSERT_GE(platform::InstallStopHandlers(), 0);
  ASSERT_EQ(::raise(SIGTERM), 0);
  QCoreApplication::processEvents();  // nobody watches yet

  CountingWindow window;
  window.show();
  ASSERT_TRUE(platform::WatchStopSignals(&window, [&window](int) { window.close(); }));
  QElapsedTimer timer;
  timer.start();
  while (window.closes == 0 && timer.elapsed() < 1000) QCoreApplication::processEvents();
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
