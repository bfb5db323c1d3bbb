// A termination signal closes the given window through its normal close,
// also when it arrived before the window was given.
#include <signal.h>

#include <gtest/gtest.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/termination_requests.h"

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

// Delivers events until the window saw a close, or a second has passed.
void PumpUntilClosed(const CountingWindow& window) {
  QElapsedTimer timer;
  timer.start();
  while (window.closes == 0 && timer.elapsed() < 1000) QCoreApplication::processEvents();
}

class Termination : public ::testing::TestWithParam<int> {};

TEST_P(Termination, ClosesTheWindowOnce) {
  platform::TerminationRequests requests;
  CountingWindow window;
  window.show();
  requests.CloseOnRequest(&window);
  ASSERT_EQ(::raise(GetParam()), 0);
  PumpUntilClosed(window);
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(Termination, RequestBeforeTheWindowIsKept) {
  platform::TerminationRequests requests;
  ASSERT_EQ(::raise(SIGTERM), 0);
  QCoreApplication::processEvents();  // the request is taken in, no window yet
  CountingWindow window;
  window.show();
  requests.CloseOnRequest(&window);
  PumpUntilClosed(window);
  EXPECT_EQ(window.closes, 1);
}

}  // namespace
