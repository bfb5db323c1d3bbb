// Cost of the port calls on the simulated port, called through the lazily
// bound pointers as the program calls them. Every access is traced.
#include <benchmark/benchmark.h>

#include "input32/port.h"
#include "input32/simport.h"
#include "platform/clock.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace {

input32::PortLibrary& Port() {
  static input32::PortLibrary port;
  return port;
}

// A fresh simulated port in a private folder, so the trace starts empty.
class FreshPort {
 public:
  bool ready() const { return port_.ready(); }

 private:
  vk_test::TempDir dir_;
  vk_test::ScopedSimulatedPort port_{dir_.path()};
};

constexpr std::int16_t kData = input32::kBaseLpt1;
constexpr std::int16_t kControl = input32::kBaseLpt1 + 2;

void BM_Out32(benchmark::State& state) {
  FreshPort fresh;
  if (!fresh.ready() || !Port().Out32(kData, 0)) {
    state.SkipWithError("libinput32.so not usable");
    return;
  }
  std::int16_t value = 0;
  for (auto _ : state) {
    Port().Out32(kData, value);
    value = static_cast<std::int16_t>((value + 1) & 0xFF);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Inp32(benchmark::State& state) {
  FreshPort fresh;
  std::int16_t value = 0;
  if (!fresh.ready() || !Port().Inp32(kControl, value)) {
    state.SkipWithError("libinput32.so not usable");
    return;
  }
  for (auto _ : state) {
    Port().Inp32(kControl, value);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

// One step pulse as the step loop writes it: direction, direction + step, direction.
void BM_StepPulse(benchmark::State& state) {
  FreshPort fresh;
  if (!fresh.ready() || !Port().Out32(kData, 0)) {
    state.SkipWithError("libinput32.so not usable");
    return;
  }
  for (auto _ : state) {
    Port().Out32(kData, 0x02);
    Port().Out32(kData, 0x03);
    Port().Out32(kData, 0x02);
  }
  state.SetItemsProcessed(state.iterations());
}

// The floor under every traced access: one counter reading for its time stamp.
void BM_CounterNow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::CounterNow());
}

// Fixed counts keep every trace well under its size limit.
BENCHMARK(BM_Out32)->Iterations(2'000'000);
BENCHMARK(BM_Inp32)->Iterations(2'000'000);
BENCHMARK(BM_StepPulse)->Iterations(1'000'000);
BENCHMARK(BM_CounterNow);

}  // namespace

BENCHMARK_MAIN();
