// Measures the parallel-port step loop on the simulated port from its access
// trace: step period against the asked one, pulse width, direction set-up,
// full-speed step rate and the STOP latency; the calibration heating's duty
// against the asked one on both ports; the time from a STOP click to the
// heating line off. No display needed: the loop breathes through a pump of
// our own here. Run: bench/bench_machine
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "config/record.h"
#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "machine/context.h"
#include "machine/heating.h"
#include "machine/jog.h"
#include "machine/pacing.h"
#include "machine/step_loop.h"
#include "machine/test_avance_model.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace {

constexpr double kTicksPerMicro = platform::kCounterFrequency / 1e6;

class BenchWindow : public machine::ConfigWindow, public machine::HeatingControls {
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
  void StopCalibrationHeating() override { calibrating = false; }
  void Carte_Machine() override {}

  // The calibration heating's controls: on until STOP or the bursts asked.
  bool Command4Visible(int index) const override { return index == 1 && calibrating; }
  void FollowCalibration() override {
    if (--burstsLeft < 0) calibrating = false;
  }
  int HeatingPercentage() const override { return percentage; }
  void SetLabel42(const std::string&) override {}
  void SetText11(const std::string&) override {}

  std::string indice = "100";
  int pbChauffe = 0;
  bool calibrating = false;
  long burstsLeft = 0;
  int percentage = 50;
};

// A pump with nothing queued but a click standing at a given pass, or one
// queued from another thread at any moment (as the window system queues it).
class HookedPump : public machine::EventPump {
 public:
  std::uint32_t Messages_En_Attente() override {
    ++passes;
    return (clickAt > 0 && passes == clickAt) || queued ? 0x04 : 0;
  }
  void DoEvents() override {
    if (clickAt > 0 && passes == clickAt && onClick) {
      clickAt = 0;  // one click
      onClick();
    }
    if (queued.exchange(false) && onClick) onClick();
  }
  long passes = 0;
  long clickAt = 0;
  std::atomic<bool> queued{false};
  std::function<void()> onClick;
};

struct Rig {
  vk_test::TempDir folder;
  vk_test::ScopedSimulatedPort port{folder.path()};
  config::Configuration record;
  BenchWindow window;
  HookedPump pump;
  std::unique_ptr<machine::MachineContext> context;
};

input32::PortLibrary& Port() {
  static input32::PortLibrary port(nullptr, vk_test::kPortLibrary);
  return port;
}

std::unique_ptr<Rig> MakeRig(double x1mm) {
  auto rig = std::make_unique<Rig>();
  config::Configuration& r = rig->record;
  r.Bits = platform::com::CreateObject("VK_DLL.Bits");
  r.Masques = config::PinMasks::AfterLoad();
  r.X1_Avance = static_cast<std::int32_t>(2);
  r.X1_Sens = static_cast<std::int32_t>(3);
  r.X1_mm = x1mm;
  r.Pin_Moteur = 17;
  r.Pin_Chauffe = 16;
  r.Arret = 0;
  rig->context = std::make_unique<machine::MachineContext>(r, Port(), rig->window, rig->pump);
  return rig;
}

void DropRig(std::unique_ptr<Rig>& rig) {
  rig->context.reset();
  rig.reset();
}

std::vector<input32::StepEvent> StepsOf(const Rig& rig) {
  const auto trace = input32::ReadTrace(rig.folder.path() / input32::kTraceFileName);
  if (!trace) return {};
  const input32::StepLines x1{0x01, 0x02};
  return input32::DecodeSteps(trace->records, input32::kBaseLpt1, {&x1, 1});
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

void PeriodRow(double askedSeconds, double nbPas) {
  // The period is X1_mm / speed with the speed bar at 1 mm/s.
  auto rig = MakeRig(askedSeconds > 0 ? askedSeconds : 0.00001);
  const double asked = machine::StepPeriodOf(*rig->context, nbPas).value();
  machine::Deplace_LPT(*rig->context, nbPas, 0x02, 0x01, "X1A");
  const auto steps = StepsOf(*rig);
  std::vector<double> periods;
  std::vector<double> deviations;
  std::vector<double> widths;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const double us = static_cast<double>(steps[i].rise - steps[i - 1].rise) / kTicksPerMicro;
    periods.push_back(us);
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
  if (asked == 0 && steps.size() > 1) {
    const double seconds =
        static_cast<double>(steps.back().rise - steps.front().rise) / platform::kCounterFrequency;
    std::printf("  %.0f steps/s", static_cast<double>(steps.size() - 1) / seconds);
  }
  std::printf("\n");
  DropRig(rig);
}

void DirectionSetup() {
  auto rig = MakeRig(0.001);
  for (int move = 0; move < 200; ++move) {
    const bool forward = move % 2 == 0;
    machine::Deplace_LPT(*rig->context, 1, forward ? 0x02 : 0x00, 0x01, forward ? "X1A" : "X1R");
  }
  std::vector<double> setups;
  for (const auto& step : StepsOf(*rig)) {
    if (step.directionSetup && *step.directionSetup < platform::kCounterFrequency / 100) {
      setups.push_back(static_cast<double>(*step.directionSetup) / kTicksPerMicro);
    }
  }
  std::printf("direction set-up over %zu reversals: min %.2f us, median %.2f us\n", setups.size(),
              setups.empty() ? 0.0 : *std::min_element(setups.begin(), setups.end()),
              Percentile(setups, 0.5));
  DropRig(rig);
}

void StopLatency(const char* indice, long clickAt) {
  std::vector<double> latencies;
  double window = 0;
  for (int run = 0; run < 20; ++run) {
    auto rig = MakeRig(0.001);
    rig->window.indice = indice;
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

// Writes to the control register of the base, in order.
std::vector<input32::TraceRecord> ControlWrites(const Rig& rig, std::int16_t base) {
  std::vector<input32::TraceRecord> writes;
  const auto trace = input32::ReadTrace(rig.folder / input32::kTraceFileName);
  if (!trace) return writes;
  for (const auto& record : trace->records) {
    if (record.access == input32::Access::Write && record.address == base + 2) {
      writes.push_back(record);
    }
  }
  return writes;
}

// Each burst as the port's writes show it: from a rise of the heating line
// to the next rise, and how long the line stayed on in it.
struct Burst {
  double onUs = 0;
  double periodUs = 0;
};

std::vector<Burst> Bursts(const std::vector<input32::TraceRecord>& writes, std::uint8_t bit) {
  std::vector<Burst> bursts;
  std::int64_t rise = -1, fall = -1;
  for (const auto& write : writes) {
    const bool high = (write.value & bit) != 0;
    if (high && (rise < 0 || fall >= 0)) {
      if (rise >= 0 && fall >= 0) {
        bursts.push_back({static_cast<double>(fall - rise) / kTicksPerMicro,
                          static_cast<double>(write.ticks - rise) / kTicksPerMicro});
      }
      rise = write.ticks;
      fall = -1;
    } else if (!high && rise >= 0 && fall < 0) {
      fall = write.ticks;
    }
  }
  return bursts;
}

void CalibrationDuty(std::int16_t base, int percentage) {
  constexpr long kBursts = 400;
  auto rig = MakeRig(0.001);
  rig->record.Port = base;
  rig->window.percentage = percentage;
  rig->window.calibrating = true;
  rig->window.burstsLeft = kBursts;
  machine::Boucle_Chauffe(*rig->context, rig->window);
  const std::vector<Burst> bursts = Bursts(ControlWrites(*rig, base), 0x04);
  std::vector<double> duties, periods, ons;
  double on = 0, total = 0;
  for (const Burst& burst : bursts) {
    duties.push_back(100 * burst.onUs / burst.periodUs);
    periods.push_back(burst.periodUs);
    ons.push_back(burst.onUs);
    on += burst.onUs;
    total += burst.periodUs;
  }
  std::printf(
      "  LPT%d %3d %%  duty: median %6.2f %%, overall %6.2f %%;  on %6.1f us, burst %6.1f us "
      "(medians of %zu)\n",
      base == input32::kBaseLpt1 ? 1 : 2, percentage, Percentile(duties, 0.5),
      total > 0 ? 100 * on / total : 0.0, Percentile(ons, 0.5), Percentile(periods, 0.5),
      bursts.size());
  DropRig(rig);
}

void StopToHeatingOff(const char* activity) {
  std::vector<double> latencies;
  for (int run = 0; run < 20; ++run) {
    auto rig = MakeRig(0.01);
    machine::MachineContext& context = *rig->context;
    rig->pump.onClick = [&context] { machine::Command2_Click(context); };
    std::int64_t queued = 0;
    std::thread clicker([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(20'000 + 997 * run));
      queued = platform::CounterNow();
      rig->pump.queued = true;
    });
    if (std::string(activity) == "calibration") {
      rig->window.percentage = 90;
      rig->window.calibrating = true;
      rig->window.burstsLeft = 1'000'000;
      machine::Boucle_Chauffe(context, rig->window);
    } else {
      rig->window.pbChauffe = 1;
      rig->window.indice = "100";
      machine::Deplace_LPT(context, 1e9, 0x02, 0x01, "X1A");
    }
    clicker.join();
    // The last write that had the line on, and the one after it.
    const auto writes = ControlWrites(*rig, input32::kBaseLpt1);
    std::int64_t off = 0;
    for (std::size_t i = writes.size(); i-- > 0;) {
      if (writes[i].value & 0x04) break;
      off = writes[i].ticks;
    }
    latencies.push_back(static_cast<double>(off - queued) / 1e4);
    DropRig(rig);
  }
  std::printf(
      "STOP click queued -> heating line off, %s: median %.3f ms, worst %.3f ms (20 runs)\n",
      activity, Percentile(latencies, 0.5), *std::max_element(latencies.begin(), latencies.end()));
}

}  // namespace

int main() {
  const vk_test::ScopedStorePath store(vk_test::ProgramStore());

  std::printf("step loop on the simulated port, heating window 2.5 ms, heating off\n");
  std::printf("%12s %7s %12s %10s %8s %9s %9s %9s %8s %8s\n", "asked", "steps", "mean us",
              "median us", "ratio", "p99 dev", "p99.9dev", "worst", "pw min", "pw med");
  PeriodRow(0.010, 200);
  PeriodRow(0.001, 2000);
  PeriodRow(0.0001, 10000);
  PeriodRow(0, 50000);
  DirectionSetup();
  StopLatency("100", 5000);
  StopLatency("50", 5000);
  std::printf("heating window 0 %% (rounds to 0 s): the steps are still paced\n");
  {
    // 0.003 mm at 1 mm/s: 3 ms per step.
    auto rig = MakeRig(0.003);
    rig->window.indice = "0";
    machine::Deplace_LPT(*rig->context, 200, 0x02, 0x01, "X1A");
    const auto steps = StepsOf(*rig);
    std::vector<double> periods;
    for (std::size_t i = 1; i < steps.size(); ++i) {
      periods.push_back(static_cast<double>(steps[i].rise - steps[i - 1].rise) / kTicksPerMicro);
    }
    std::printf("  asked 3000 us: %zu steps, median period %.1f us\n", steps.size(),
                Percentile(periods, 0.5));
    DropRig(rig);
  }
  std::printf("calibration heating duty on the simulated port (asked -> measured)\n");
  for (const std::int16_t base : {input32::kBaseLpt1, input32::kBaseLpt2}) {
    for (const int percentage : {10, 50, 90}) CalibrationDuty(base, percentage);
  }
  StopToHeatingOff("calibration");
  StopToHeatingOff("jog with heating");
  return 0;
}
