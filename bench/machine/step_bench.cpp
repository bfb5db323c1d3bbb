// Measures the parallel-port step loop on the simulated port from its access
// trace: step period against the asked one, pulse width, direction set-up,
// full-speed step rate, the cost of a pending-input check with nothing queued
// and the STOP latency. Run: QT_QPA_PLATFORM=offscreen bench/bench_machine
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "config/record.h"
#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "machine/context.h"
#include "machine/jog.h"
#include "machine/pacing.h"
#include "machine/step_loop.h"
#include "machine/test_avance_model.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/lazylib.h"
#include "platform/pending_input.h"

namespace {

// Port() and ResetPort() both load this same library, so the reset reaches the port instance the
// rigs use.
constexpr const char* kLibrary = VK_PROGRAM_DIR "/libinput32.so";
// Converts the trace's counter stamps to microseconds; the other conversions in this file take one
// tick as 100 ns (×100 for ns, ÷1e4 for ms).
constexpr double kTicksPerMicro = platform::kCounterFrequency / 1e6;

// Speed bar fixed at its lowest position (the period comment below takes it as 1 mm/s), heating
// off until pbChauffe is set; only indice and pbChauffe change between runs.
class BenchWindow : public machine::ConfigWindow {
 public:
  bool IsVisible() const override { return false; }
  machine::ScrollBarState HScroll1() const override { return {1, 1, 6}; }
  void SetIndice1(const std::string&) override {}
  std::string Indice() const override { return indice; }
  int HScroll11() const override { return 100; }
  int PB_Chauffe() const override { return pbChauffe; }
  void SetPB_Chauffe(int state) override { pbChauffe = state; }
  std::string Text12() const override { return "0"; }
  std::string Text9() const override { return "0"; }
  int Check10() const override { return 0; }
  int Check11() const override { return 0; }
  void SetCommand2Colour(machine::StopButtonColour) override {}
  void StopCalibrationHeating() override {}
  void Carte_Machine() override {}

  std::string indice = "100";
  int pbChauffe = 0;
};

// The program's pump, with a hook that can stand for a click at a given pass.
class HookedPump : public machine::PlatformEventPump {
 public:
  std::uint32_t Messages_En_Attente() override {
    ++passes;
    if (clickAt > 0 && passes == clickAt) return 0x04;
    return machine::PlatformEventPump::Messages_En_Attente();
  }
  void DoEvents() override {
    // The click fires only if the loop's event pass comes before its next check, because that
    // check bumps passes past clickAt and the click is then never delivered.
    if (clickAt > 0 && passes == clickAt && onClick) {
      clickAt = 0;  // one click
      onClick();
    }
    machine::PlatformEventPump::DoEvents();
  }
  long passes = 0;
  long clickAt = 0;
  std::function<void()> onClick;
};

struct Rig {
  std::filesystem::path folder;
  config::Configuration record;
  BenchWindow window;
  HookedPump pump;
  std::unique_ptr<machine::MachineContext> context;
};

// One library binding per process, shared by every rig; rigs reset it rather than loading it
// again.
input32::PortLibrary& Port() {
  static input32::PortLibrary port(nullptr, kLibrary);
  return port;
}

// A library without Input32_Reset is left as it is.
void ResetPort() {
  static platform::LazyLibrary library(kLibrary);
  if (auto reset = reinterpret_cast<void (*)()>(library.Symbol("Input32_Reset"))) reset();
}

std::unique_ptr<Rig> MakeRig(double x1mm) {
  auto rig = std::make_unique<Rig>();
  std::string pattern = (std::filesystem::temp_directory_path() / "vkbench.XXXXXX").string();
  // mkdtemp fills the XXXXXX of the pattern in place, so each rig gets its own trace folder.
  rig->folder = ::mkdtemp(pattern.data());
  setenv("VK_SIMPORT_DIR", rig->folder.c_str(), 1);
  // Called after VK_SIMPORT_DIR names the new folder, and before the context exists.
  ResetPort();
  config::Configuration& r = rig->record;
  r.Bits = platform::com::CreateObject("VK_DLL.Bits");
  r.Masques = config::PinMasks::AfterLoad();
  r.X1_Avance = static_cast<std::int32_t>(2);
  r.X1_Sens = static_cast<std::int32_t>(3);
  r.X1_mm = x1mm;
  r.Pin_Moteur = 17;
  r.Pin_Chauffe = 16;
  r.Arret = 0;
  // The context holds the rig's record, window and pump, so the rig must outlive it; DropRig
  // resets it first.
  rig->context = std::make_unique<machine::MachineContext>(r, Port(), rig->window, rig->pump);
  return rig;
}

// Order matters: context gone, then the port reset, then its folder removed, then the rig that
// owned the members the context referred to.
void DropRig(std::unique_ptr<Rig>& rig) {
  rig->context.reset();
  ResetPort();
  std::error_code ignored;
  std::filesystem::remove_all(rig->folder, ignored);
  rig.reset();
}

std::vector<input32::StepEvent> StepsOf(const Rig& rig) {
  const auto trace = input32::ReadTrace(rig.folder / input32::kTraceFileName);
  if (!trace) return {};
  const input32::StepLines x1{0x01, 0x02};
  return input32::DecodeSteps(trace->records, input32::kBaseLpt1, {&x1, 1});
}

// Rounded nearest rank on a sorted copy: 5 values at p = 0.5 give index 0.5·4 + 0.5 = 2.5 → 2, the
// middle one; 1000 values at p = 0.99 give index 989.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// X1_mm equals the asked period in seconds, e.g. 0.001 mm gives 1 ms per step; an asked 0 becomes
// 0.00001 mm, not 0.
void PeriodRow(double askedSeconds, double nbPas) {
  // The period is X1_mm / speed with the speed bar at 1 mm/s.
  auto rig = MakeRig(askedSeconds > 0 ? askedSeconds : 0.00001);
  // Taken from the loop's own pacing, so the deviations measure the loop against what it itself
  // computes.
  const double asked = machine::StepPeriodOf(*rig->context, nbPas).value();
  machine::Deplace_LPT(*rig->context, nbPas, 0x02, 0x01, "X1A");
  const auto steps = StepsOf(*rig);
  std::vector<double> periods;
  std::vector<double> deviations;
  std::vector<double> widths;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const double us = static_cast<double>(steps[i].rise - steps[i - 1].rise) / kTicksPerMicro;
    periods.push_back(us);
    // Absolute error of each step period, in µs, against the asked one.
    deviations.push_back(std::abs(us - asked * 1e6));
  }
  for (const auto& step : steps) {
    if (step.pulseWidth) widths.push_back(static_cast<double>(*step.pulseWidth) / kTicksPerMicro);
  }
  const double mean = Mean(periods);
  std::printf("%9.4f ms %7zu %12.2f %10.2f %8.4f %9.2f %9.2f %9.2f %8.2f %8.2f", asked * 1e3,
              steps.size(), mean, Percentile(periods, 0.5), asked > 0 ? mean / (asked * 1e6) : 0.0,
              Percentile(deviations, 0.99), Percentile(deviations, 0.999),
              deviations.empty() ? 0.0 : *std::max_element(deviations.begin(), deviations.end()),
              widths.empty() ? 0.0 : *std::min_element(widths.begin(), widths.end()),
              Percentile(widths, 0.5));
  // The rate column appears only when the pacing asks no wait: steps − 1 over the span between the
  // first and last rise, e.g. 50000 steps over 0.5 s → 99998 steps/s.
  if (asked == 0 && steps.size() > 1) {
    const double seconds =
        static_cast<double>(steps.back().rise - steps.front().rise) / platform::kCounterFrequency;
    std::printf("  %.0f steps/s", static_cast<double>(steps.size() - 1) / seconds);
  }
  std::printf("\n");
  DropRig(rig);
}

// 200 one-step moves with the direction bit alternating, so every move reverses.
void DirectionSetup() {
  auto rig = MakeRig(0.001);
  for (int move = 0; move < 200; ++move) {
    const bool forward = move % 2 == 0;
    machine::Deplace_LPT(*rig->context, 1, forward ? 0x02 : 0x00, 0x01, forward ? "X1A" : "X1R");
  }
  std::vector<double> setups;
  for (const auto& step : StepsOf(*rig)) {
    // Readings of 10 ms or more are left out of the figures.
    if (step.directionSetup && *step.directionSetup < platform::kCounterFrequency / 100) {
      setups.push_back(static_cast<double>(*step.directionSetup) / kTicksPerMicro);
    }
  }
  std::printf("direction set-up over %zu reversals: min %.2f us, median %.2f us\n", setups.size(),
              setups.empty() ? 0.0 : *std::min_element(setups.begin(), setups.end()),
              Percentile(setups, 0.5));
  DropRig(rig);
}

// The figure includes the std::function call around each check.
double NanosPerCall(const std::function<void()>& call, int calls) {
  const std::int64_t start = platform::CounterNow();
  for (int i = 0; i < calls; ++i) call();
  return static_cast<double>(platform::CounterNow() - start) * 100.0 / calls;
}

// Runs at the program's interval first, then at interval 0 with a twentieth of the calls, then
// puts back the 1 ms interval the loops use.
void PendingCost() {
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
}

// The jog of 1e9 steps runs until the click at the given check stops it; latency is from the hook
// firing, before Command2_Click, to Deplace_LPT returning.
void StopLatency(const char* indice, long clickAt) {
  std::vector<double> latencies;
  double window = 0;
  for (int run = 0; run < 20; ++run) {
    auto rig = MakeRig(0.001);
    rig->window.indice = indice;
    // The heating window of indice, in ms, for the printed line.
    window = machine::HeatingWindow(indice).value() * 1e3;
    std::int64_t clicked = 0;
    machine::MachineContext& context = *rig->context;
    rig->pump.clickAt = clickAt;
    rig->pump.onClick = [&] {
      clicked = platform::CounterNow();
      machine::Command2_Click(context);
    };
    machine::Deplace_LPT(context, 1e9, 0x02, 0x01, "X1A");
    latencies.push_back(static_cast<double>(platform::CounterNow() - clicked) / 1e4);
    DropRig(rig);
  }
  std::printf("STOP latency, heating window %.4f ms: median %.3f ms, worst %.3f ms (20 runs)\n",
              window, Percentile(latencies, 0.5),
              *std::max_element(latencies.begin(), latencies.end()));
}

}  // namespace

int main(int argc, char** argv) {
  // An offscreen platform lets the run go without a display unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Set before the first rig binds the port.
  setenv("VK_PORT", "sim", 1);
  // Set before MakeRig creates its "VK_DLL.Bits" object.
  platform::com::SetStorePath(std::filesystem::path(VK_PROGRAM_DIR) / "vkregistry.ini");

  std::printf("step loop on the simulated port, heating window 2.5 ms, heating off\n");
  std::printf("%12s %7s %12s %10s %8s %9s %9s %9s %8s %8s\n", "asked", "steps", "mean us",
              "median us", "ratio", "p99 dev", "p99.9dev", "worst", "pw min", "pw med");
  // The first two rows each ask 2 s of stepping (10 ms × 200, 1 ms × 2000); the third asks 1 s.
  PeriodRow(0.010, 200);
  PeriodRow(0.001, 2000);
  PeriodRow(0.0001, 10000);
  PeriodRow(0, 50000);
  DirectionSetup();
  PendingCost();
  StopLatency("100", 5000);
  StopLatency("50", 5000);
  return 0;
}
