// Output reports to the simulated card through libmchid.so, called as the
// program calls them: the cost of one WriteEx when the card takes reports
// at once (frame 0), and the rate the card allows with 1 ms frames, as a
// full-speed card has them. Every report is appended to the card's trace.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "mchid/library.h"
#include "mchid/simhid.h"
#include "platform/window_message.h"

namespace {

constexpr std::int32_t kWindow = 1;

// Takes the library's notifications and drops them.
class NoWindow : public platform::WindowMessageService {
 public:
  bool Post(const platform::WindowMessage& message) override { return message.window == kWindow; }
};

mchid::HidLibrary& Hid() {
  static mchid::HidLibrary hid;
  return hid;
}

// A simulated card plugged in, in a private folder, the library connected.
class FreshCard {
 public:
  explicit FreshCard(std::uint32_t frameMicros) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mchid-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    setenv("VK_HID", "sim", 1);
    setenv("VK_SIMHID_DIR", dir_.c_str(), 1);
    platform::SetWindowMessageService(std::make_shared<NoWindow>());
    auto card = mchid::SimCardFile::Open(dir_);
    ready_ = card && card->Plug({}, "BENCH1", frameMicros) && Hid().Connect(kWindow) &&
             Hid().GetHandle(mchid::kCardVendorId, mchid::kCardProductId) != 0;
  }
  ~FreshCard() {
    Hid().Disconnect();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  bool ready() const { return ready_; }

 private:
  std::filesystem::path dir_;
  bool ready_ = false;
};

void BM_WriteEx(benchmark::State& state) {
  FreshCard card(static_cast<std::uint32_t>(state.range(0)));
  if (!card.ready()) {
    state.SkipWithError("libmchid.so or the simulated card not usable");
    return;
  }
  std::uint8_t report[mchid::kBufferSize] = {0, 0x11, 0x20, 0x00};
  for (auto _ : state) {
    report[3] ^= 0x40;
    benchmark::DoNotOptimize(Hid().WriteEx(mchid::kCardVendorId, mchid::kCardProductId, report));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteEx)->ArgName("frame_us")->Arg(0)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
