// The cost of the pending-input check the step loops make at every pass,
// with nothing queued: throttled as the program runs it, asked at every call,
// and a blind event pass for comparison.
// Run: QT_QPA_PLATFORM=offscreen bench/bench_pending_input
#include <QApplication>
#include <cstdio>
#include <functional>

#include "platform/clock.h"
#include "platform/pending_input.h"

namespace {

double NanosPerCall(const std::function<void()>& call, int calls) {
  const std::int64_t start = platform::CounterNow();
  for (int i = 0; i < calls; ++i) call();
  return static_cast<double>(platform::CounterNow() - start) * 100.0 / calls;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  constexpr int kCalls = 2'000'000;
  const double throttled = NanosPerCall([] { platform::Messages_En_Attente(); }, kCalls);
  platform::SetPendingInputInterval(0);
  const double asking = NanosPerCall([] { platform::Messages_En_Attente(); }, kCalls / 20);
  const double pumping = NanosPerCall([] { platform::DoEvents(); }, kCalls / 20);
  platform::SetPendingInputInterval(platform::kCounterFrequency / 1000);
  std::printf("pending-input check, nothing queued (dispatcher %s):\n",
              platform::PendingInputCanAskDispatcher() ? "asked" : "not askable");
  std::printf("  polled every 1 ms   %8.1f ns per check\n", throttled);
  std::printf("  asked at every call %8.1f ns per check\n", asking);
  std::printf("  one event pass      %8.1f ns (what a blind pump would cost)\n", pumping);
  return 0;
}
