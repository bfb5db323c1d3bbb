// Measures the heating on the simulated port from its access trace: the
// calibration heating's duty against the asked one on both ports, the time
// from a STOP click to the heating line off, and the steps of a jog whose
// heating window rounds to 0 s. No display needed. Run: bench/bench_heating
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_rig.h"
#include "input32/port_bases.h"
#include "machine/jog.h"
#include "machine/step_loop.h"
#include "vk_test/scoped_settings.h"

namespace {

using namespace bench;

// Writes to the control register of the base, in order.
std::vector<input32::TraceRecord> ControlWrites(const Rig& rig, std::int16_t base) {
  std::vector<input32::TraceRecord> writes;
  const auto trace = input32::ReadTrace(rig.folder.path() / input32::kTraceFileName);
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
  machine::Boucle_Chauffe(*rig->realtime, rig->window);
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
    machine::MachineContext& context = *rig->realtime;
    // The click stands from a moment that moves across the bursts' phases.
    const std::int64_t queued =
        platform::CounterNow() + (20'000 + 997 * run) * static_cast<std::int64_t>(kTicksPerMicro);
    rig->pump.clickAt = queued;
    rig->pump.onClick = [&context] { machine::Command2_Click(context); };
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

void ZeroHeatingWindow() {
  std::printf("heating window 0 %% (rounds to 0 s): the steps are still paced\n");
  // 0.003 mm at 1 mm/s: 3 ms per step.
  auto rig = MakeRig(0.003);
  rig->window.indice = "0";
  machine::Deplace_LPT(*rig->realtime, 200, 0x02, 0x01, "X1A");
  const auto steps = StepsOf(*rig);
  std::vector<double> periods;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    periods.push_back(static_cast<double>(steps[i].rise - steps[i - 1].rise) / kTicksPerMicro);
  }
  std::printf("  asked 3000 us: %zu steps, median period %.1f us\n", steps.size(),
              Percentile(periods, 0.5));
  DropRig(rig);
}

}  // namespace

int main() {
  const vk_test::ScopedStorePath store(vk_test::ProgramStore());
  std::printf("calibration heating duty on the simulated port (asked -> measured)\n");
  for (const std::int16_t base : {input32::kBaseLpt1, input32::kBaseLpt2}) {
    for (const int percentage : {10, 50, 90}) CalibrationDuty(base, percentage);
  }
  StopToHeatingOff("calibration");
  StopToHeatingOff("jog with heating");
  ZeroHeatingWindow();
  return 0;
}
