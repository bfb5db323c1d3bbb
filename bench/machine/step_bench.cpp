// Measures the parallel-port step loop on the simulated port from its access
// trace, beside the machine's floor: a bare busy wait on the same deadlines,
// under the normal and under real-time scheduling, in the same run. Then the
// full-speed step rate, the direction set-up, the STOP latency and a long
// real-time move. No display needed: the loop breathes through a pump of our
// own here. Run as root (or with an RLIMIT_RTPRIO) for the real-time rows:
// bench/bench_machine [rounds]
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "bench_rig.h"
#include "config/record.h"
#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "machine/context.h"
#include "machine/jog.h"
#include "machine/move_scope.h"
#include "machine/pacing.h"
#include "machine/step_loop.h"
#include "machine/test_avance_model.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/realtime.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace {

using namespace bench;

bool RunsRealtime() { return ::sched_getscheduler(0) == SCHED_FIFO; }

std::int64_t ThreadCpuNanos() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Busy share of all processors between two readings of /proc/stat.
struct CpuTimes {
  long long busy = 0;
  long long total = 0;
  static CpuTimes Now() {
    std::ifstream in("/proc/stat");
    std::string cpu;
    in >> cpu;
    CpuTimes t;
    long long value = 0;
    for (int field = 0; field < 10 && in >> value; ++field) {
      t.total += value;
      if (field != 3 && field != 4) t.busy += value;  // not idle, not iowait
    }
    return t;
  }
};

// What one row gathers over its chunks.
struct Row {
  Row(const char* name_, bool loop_, bool realtime_)
      : name(name_), loop(loop_), realtime(realtime_) {}

  const char* name;
  bool loop;                      // the step loop, else the bare busy wait
  bool realtime;                  // under real-time scheduling
  std::vector<double> intervals;  // microseconds between steps (or deadlines met)
  std::vector<double> widths;     // pulse widths, microseconds
  std::int64_t cpuNanos = 0;
  std::int64_t wallTicks = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;  // counter spans of the loop's chunks
  double margin = 0;                                         // the wait's last margin, microseconds
  long naps = 0;
  bool granted = true;
};

// The floor: a bare busy wait on deadlines one period apart, each counted
// from the moment the previous one was seen, as the loop counts its steps.
void FloorChunk(Row& row, std::int64_t periodTicks, int count) {
  std::optional<platform::RealtimeScheduling> scheduling;
  std::optional<platform::RealtimeScheduling::Guard> guard;
  if (row.realtime) {
    scheduling.emplace();
    guard.emplace(*scheduling);
    row.granted = RunsRealtime();
  }
  const std::int64_t cpu = ThreadCpuNanos();
  std::int64_t last = platform::CounterNow();
  const std::int64_t start = last;
  for (int i = 0; i < count; ++i) {
    const std::int64_t due = last + periodTicks;
    std::int64_t now = platform::CounterNow();
    while (now < due) now = platform::CounterNow();
    row.intervals.push_back(static_cast<double>(now - last) / kTicksPerMicro);
    last = now;
  }
  row.cpuNanos += ThreadCpuNanos() - cpu;
  row.wallTicks += last - start;
}

void LoopChunk(Row& row, Rig& rig, int count) {
  machine::MachineContext& context = rig.Context(row.realtime);
  const machine::MoveScope scope(context);
  row.granted = !row.realtime || RunsRealtime();
  const std::int64_t cpu = ThreadCpuNanos();
  const std::int64_t start = platform::CounterNow();
  machine::Deplace_LPT(context, count, 0x02, 0x01, "X1A");
  const std::int64_t end = platform::CounterNow();
  row.cpuNanos += ThreadCpuNanos() - cpu;
  row.wallTicks += end - start;
  row.spans.emplace_back(start, end);
  row.margin = static_cast<double>(context.wait.Margin()) / kTicksPerMicro;
  row.naps += context.wait.Naps();
}

// Steps of the loop's chunks from the trace: intervals within each chunk.
void GatherSteps(std::vector<Row>& rows, const Rig& rig) {
  const auto steps = StepsOf(rig);
  for (Row& row : rows) {
    if (!row.loop) continue;
    for (const auto& [start, end] : row.spans) {
      std::optional<std::int64_t> previous;
      for (const auto& step : steps) {
        if (step.rise < start || step.rise > end) continue;
        if (previous) {
          row.intervals.push_back(static_cast<double>(step.rise - *previous) / kTicksPerMicro);
        }
        previous = step.rise;
        if (step.pulseWidth)
          row.widths.push_back(static_cast<double>(*step.pulseWidth) / kTicksPerMicro);
      }
    }
  }
}

void PrintRow(const Row& row, double periodMicros) {
  std::vector<double> lateness;
  lateness.reserve(row.intervals.size());
  for (const double interval : row.intervals)
    lateness.push_back(std::max(0.0, interval - periodMicros));
  const double cpuPerSecond =
      row.wallTicks > 0 ? static_cast<double>(row.cpuNanos) / 1e6 /
                              (static_cast<double>(row.wallTicks) / platform::kCounterFrequency)
                        : 0;
  std::printf("  %-22s %6zu %8.5f %7.1f %7.1f %8.1f %8.1f %6.2f %6.2f %7.1f", row.name,
              row.intervals.size(), Mean(row.intervals) / periodMicros, Percentile(lateness, 0.5),
              Percentile(lateness, 0.99), Percentile(lateness, 0.999), Max(lateness),
              Min(row.widths), Percentile(row.widths, 0.5), cpuPerSecond);
  if (row.loop) std::printf(" %7.1f %6ld", row.margin, row.naps);
  if (!row.granted) std::printf("  (real-time not granted)");
  std::printf("\n");
}

// Floor and loop, both policies, interleaved in chunks of about 0.2 s so
// that the four rows see the same load.
void Compare(double periodSeconds, int rounds) {
  const auto periodTicks = static_cast<std::int64_t>(periodSeconds * platform::kCounterFrequency);
  const int chunk = static_cast<int>(0.2 / periodSeconds);
  auto rig = MakeRig(periodSeconds);  // X1_mm at 1 mm/s: the period in seconds
  std::vector<Row> rows = {{"busy wait, normal", false, false},
                           {"busy wait, real-time", false, true},
                           {"step loop, normal", true, false},
                           {"step loop, real-time", true, true}};
  for (int round = 0; round < rounds; ++round) {
    for (Row& row : rows) {
      if (row.loop) {
        LoopChunk(row, *rig, chunk);
      } else {
        FloorChunk(row, periodTicks, chunk);
      }
    }
  }
  GatherSteps(rows, *rig);
  const double micros = periodSeconds * 1e6;
  std::printf("period %.1f ms, %d chunks of %d deadlines per row, interleaved\n", micros / 1e3,
              rounds, chunk);
  std::printf("  %-22s %6s %8s %7s %7s %8s %8s %6s %6s %7s %7s %6s\n", "", "n", "ratio", "median",
              "p99", "p99.9", "worst", "pw min", "pw med", "cpu ms", "margin", "naps");
  for (const Row& row : rows) PrintRow(row, micros);
  DropRig(rig);
}

// Period rounded to 0: steps as fast as the loop turns.
void FullSpeed(bool realtime, int steps) {
  auto rig = MakeRig(0.000001);
  machine::MachineContext& context = rig->Context(realtime);
  {
    const machine::MoveScope scope(context);
    machine::Deplace_LPT(context, steps, 0x02, 0x01, "X1A");
  }
  const auto decoded = StepsOf(*rig);
  std::vector<double> widths;
  std::vector<double> lows;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const auto& step = decoded[i];
    if (!step.pulseWidth) continue;
    widths.push_back(static_cast<double>(*step.pulseWidth) / kTicksPerMicro);
    if (i + 1 < decoded.size()) {
      lows.push_back(static_cast<double>(decoded[i + 1].rise - step.rise - *step.pulseWidth) /
                     kTicksPerMicro);
    }
  }
  double rate = 0;
  if (decoded.size() > 1) {
    const double seconds = static_cast<double>(decoded.back().rise - decoded.front().rise) /
                           platform::kCounterFrequency;
    rate = static_cast<double>(decoded.size() - 1) / seconds;
  }
  std::printf(
      "full speed, %-9s %6zu steps: %6.0f steps/s; pulse min %.2f med %.2f us; low min %.2f med "
      "%.2f us; naps %ld\n",
      realtime ? "real-time" : "normal", decoded.size(), rate, Min(widths), Percentile(widths, 0.5),
      Min(lows), Percentile(lows, 0.5), context.wait.Naps());
  DropRig(rig);
}

void DirectionSetup() {
  auto rig = MakeRig(0.001);
  for (int move = 0; move < 200; ++move) {
    const bool forward = move % 2 == 0;
    machine::Deplace_LPT(*rig->normal, 1, forward ? 0x02 : 0x00, 0x01, forward ? "X1A" : "X1R");
  }
  std::vector<double> setups;
  for (const auto& step : StepsOf(*rig)) {
    if (step.directionSetup && *step.directionSetup < platform::kCounterFrequency / 100) {
      setups.push_back(static_cast<double>(*step.directionSetup) / kTicksPerMicro);
    }
  }
  std::printf("direction set-up over %zu reversals: min %.2f us, median %.2f us\n", setups.size(),
              Min(setups), Percentile(setups, 0.5));
  DropRig(rig);
}

void StopLatency(const char* indice, double clickAfterSeconds) {
  std::vector<double> latencies;
  double window = 0;
  for (int run = 0; run < 20; ++run) {
    auto rig = MakeRig(0.001);
    rig->window.indice = indice;
    window = machine::HeatingWindow(indice).value() * 1e3;
    std::int64_t clicked = 0;
    machine::MachineContext& context = *rig->realtime;
    rig->pump.clickAt = platform::CounterNow() +
                        static_cast<std::int64_t>(clickAfterSeconds * platform::kCounterFrequency);
    rig->pump.onClick = [&] {
      clicked = platform::CounterNow();
      machine::Command2_Click(context);
    };
    {
      const machine::MoveScope scope(context);
      machine::Deplace_LPT(context, 1e9, 0x02, 0x01, "X1A");
    }
    latencies.push_back(static_cast<double>(platform::CounterNow() - clicked) / 1e4);
    DropRig(rig);
  }
  std::printf("STOP latency, heating window %.4f ms: median %.3f ms, worst %.3f ms (20 runs)\n",
              window, Percentile(latencies, 0.5), Max(latencies));
}

// A move longer than the kernel lets a real-time thread run unbroken: the
// wait naps now and then, where a bare busy wait is stopped for tens of
// milliseconds once a second. Each starts after a second of rest, so that
// neither inherits the other's spent budget.
void LongRealtimeMove(double periodSeconds, double seconds) {
  const auto periodTicks = static_cast<std::int64_t>(periodSeconds * platform::kCounterFrequency);
  const int count = static_cast<int>(seconds / periodSeconds);
  auto rig = MakeRig(periodSeconds);
  std::vector<Row> rows = {{"step loop, real-time", true, true},
                           {"busy wait, real-time", false, true}};
  const timespec rest{1, 0};
  ::nanosleep(&rest, nullptr);
  LoopChunk(rows[0], *rig, count);
  ::nanosleep(&rest, nullptr);
  FloorChunk(rows[1], periodTicks, count);
  GatherSteps(rows, *rig);
  std::printf("one move of %.0f s at %.1f ms, real-time, loop then floor\n", seconds,
              periodSeconds * 1e3);
  for (const Row& row : rows) PrintRow(row, periodSeconds * 1e6);
  DropRig(rig);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  const vk_test::ScopedStorePath store(vk_test::ProgramStore());
  std::fprintf(stderr, "(a notice about real-time scheduling below is the \"normal\" rows')\n");

  const CpuTimes before = CpuTimes::Now();
  std::printf("load average at start: %s (%u processors)\n", LoadAverage().c_str(),
              static_cast<unsigned>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))));
  std::printf(
      "lateness, worst and margin in us; ratio = mean period / asked; cpu ms per s of "
      "move; heating window 2.5 ms, heating off\n");
  Compare(0.001, rounds);
  Compare(0.0001, rounds);
  FullSpeed(false, 20000);
  FullSpeed(true, 20000);
  FullSpeed(true, 100000);  // past the real-time burst: naps within the kernel's budget
  DirectionSetup();
  StopLatency("100", 0.05);
  StopLatency("50", 0.05);
  LongRealtimeMove(0.0001, 3);
  const CpuTimes after = CpuTimes::Now();
  std::printf("load average at end: %s; all processors busy %.0f %% during the run\n",
              LoadAverage().c_str(),
              100.0 * static_cast<double>(after.busy - before.busy) /
                  static_cast<double>(std::max(1LL, after.total - before.total)));
  return 0;
}
