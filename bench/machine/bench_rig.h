#pragma once
// What the machine benchmarks share: a window and a pump of our own (no
// display), and a rig of one simulated port with a context per scheduling
// policy on it, plus the statistics they print.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "config/record.h"
#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "machine/context.h"
#include "machine/heating.h"
#include "machine/window.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/realtime.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace bench {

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

// Nothing queued but a click standing from a given counter time on; input
// can show up once a millisecond, as with the program's check.
class HookedPump : public machine::EventPump {
 public:
  std::uint32_t Messages_En_Attente() override {
    lastCheck = platform::CounterNow();
    return clickAt > 0 && lastCheck >= clickAt ? 0x04 : 0;
  }
  // An event pass (the calibration heating makes one after every burst,
  // without asking first) delivers the click once it stands.
  void DoEvents() override {
    if (clickAt > 0 && platform::CounterNow() >= clickAt && onClick) {
      clickAt = 0;  // one click
      onClick();
    }
  }
  std::int64_t NextCheckDue() override { return lastCheck + platform::kCounterFrequency / 1000; }

  std::int64_t clickAt = 0;
  std::int64_t lastCheck = 0;
  std::function<void()> onClick;
};

// The system's calls, but real-time scheduling refused: a move runs as where
// it is not allowed.
inline platform::SchedulingCalls NotAllowed() {
  platform::SchedulingCalls calls = platform::SchedulingCalls::System();
  calls.set = [](int, int) { return EPERM; };
  return calls;
}

// One simulated port (the library serves one per process), and a context per
// policy on it.
struct Rig {
  // The port's files in memory, as the program keeps them: a page of the
  // trace on disk can wait for the disk's writeback, which a real port never
  // does.
  vk_test::TempDir folder{vk_test::InMemoryBase()};
  vk_test::ScopedSimulatedPort port{folder.path()};
  config::Configuration record;
  BenchWindow window;
  HookedPump pump;
  std::unique_ptr<machine::MachineContext> realtime;
  std::unique_ptr<machine::MachineContext> normal;

  machine::MachineContext& Context(bool rt) { return rt ? *realtime : *normal; }
};

inline input32::PortLibrary& Port() {
  static input32::PortLibrary port(nullptr, vk_test::kPortLibrary);
  return port;
}

inline std::unique_ptr<Rig> MakeRig(double x1mm) {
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
  rig->realtime = std::make_unique<machine::MachineContext>(r, Port(), rig->window, rig->pump);
  rig->normal =
      std::make_unique<machine::MachineContext>(r, Port(), rig->window, rig->pump, NotAllowed());
  return rig;
}

inline void DropRig(std::unique_ptr<Rig>& rig) {
  rig->realtime.reset();
  rig->normal.reset();
  rig.reset();
}

inline std::vector<input32::StepEvent> StepsOf(const Rig& rig) {
  const auto trace = input32::ReadTrace(rig.folder.path() / input32::kTraceFileName);
  if (!trace) return {};
  const input32::StepLines x1{0x01, 0x02};
  return input32::DecodeSteps(trace->records, input32::kBaseLpt1, {&x1, 1});
}

inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

inline double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

inline double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline double Min(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace bench
