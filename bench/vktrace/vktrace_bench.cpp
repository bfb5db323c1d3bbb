// bench_vktrace [MB]: writes a port trace of that size (100 MB by default)
// shaped like a jog with heating on (per step: a burst of control-register
// reads and writes, then direction, step and step-clear writes of two
// motors), then measures
//   - each pass of vktrace in this process (read + summary, read + picture),
//   - the vktrace program on it, with and without --png: wall time and peak
//     resident memory of the child process;
// then the program on a card trace of the same size (outputs reports of
// two motors stepping, the step bits dropped for one report at each step,
// the heating bits toggling).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "input32/trace.h"
#include "machine_lines.h"
#include "mchid/trace.h"
#include "platform/component.h"
#include "timing_picture.h"
#include "trace_source.h"
#include "trace_summary.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
namespace tf = input32::trace_format;

// A record log of the given size, its records made one by one by `make`.
template <typename Record, typename Make>
void WriteLog(const fs::path& file, const platform::RecordLogFormat& format, std::size_t bytes,
              Make make) {
  const std::size_t count = (bytes - sizeof(platform::RecordLogHeader)) / sizeof(Record);
  platform::RecordLogHeader header{};
  std::memcpy(header.magic, format.magic, sizeof header.magic);
  header.version = format.version;
  header.recordSize = format.recordSize;
  header.frequency = 10'000'000;
  header.claimed = count;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  std::vector<Record> batch;
  for (std::size_t i = 0; i < count; ++i) {
    batch.push_back(make(i));
    if (batch.size() == 65536 || i + 1 == count) {
      out.write(reinterpret_cast<const char*>(batch.data()),
                static_cast<std::streamsize>(batch.size() * sizeof(Record)));
      batch.clear();
    }
  }
}

void WriteTrace(const fs::path& file, std::size_t bytes) {
  std::uint8_t control = 0;
  WriteLog<tf::Record>(file, tf::kFormat, bytes, [&control](std::size_t i) {
    // 40 records per step: 37 heating ticks, then direction, step, clear.
    const std::size_t phase = i % 40;
    const auto ticks = static_cast<std::int64_t>(i + 1) * 20;  // 2 us per access
    if (phase < 37) {
      const bool read = phase % 2 == 0;
      if (!read) control = static_cast<std::uint8_t>((phase > 20 ? 0x04 : 0x00));
      return tf::Record{ticks, 890, control, static_cast<std::uint8_t>(read ? 1 : 2), 0};
    }
    const std::uint8_t values[] = {0x0A, 0x0F, 0x0A};
    return tf::Record{ticks, 888, values[phase - 37], 2, 0};
  });
}

void WriteCardTrace(const fs::path& file, std::size_t bytes) {
  namespace cf = mchid::report_trace_format;
  WriteLog<cf::Record>(file, cf::kFormat, bytes, [](std::size_t i) {
    // A step of X1 and X2 every 8 reports; the heating bits toggle every 2.
    cf::Record record{};
    record.ticks = static_cast<std::int64_t>(i + 1) * 10'000;  // 1 ms per report
    record.vendorId = 0x04D8;
    record.productId = 0x2007;
    record.length = 4;
    record.filled = 1;
    record.bytes[1] = 0x11;
    record.bytes[2] = static_cast<std::uint8_t>(0x20 | (i % 4 < 2 ? 0x90 : 0));
    record.bytes[3] = i % 8 == 0 ? 0xA0 : 0xF0;
    return record;
  });
}

double TimedPass(const fs::path& file, const vktrace::MachineLines& lines,
                 const std::function<void(const vktrace::OutputSample&)>& sink) {
  const auto start = Clock::now();
  const auto trace = vktrace::OpenTrace(vktrace::TraceKind::Port, file, lines, nullptr);
  if (!trace || trace->Stream(sink)) std::exit(1);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct ChildRun {
  double seconds = 0;
  long peakKilobytes = 0;
  int status = -1;
};

// One row of the table: a run of the program over a trace of `megabytes`.
void PrintRun(const char* label, const ChildRun& run, double megabytes) {
  std::printf("%-34s %10.3f %10.1f %9ld KB  (exit %d)\n", label, run.seconds,
              megabytes / run.seconds, run.peakKilobytes, run.status);
}

ChildRun RunVktrace(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = VKTRACE;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    return run;
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::stoul(argv[1]) : 100;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  platform::com::SetStorePath(fs::path(VK_PROGRAM_DIR) / "vkregistry.ini");

  std::string pattern = (fs::temp_directory_path() / "vktrace-bench-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  const fs::path trace = folder / "simport.trace";
  const fs::path ini = folder / "VELKOR.INI";
  std::ofstream(ini) << "[Avance]\nX1_Avance=2\nX2_Avance=4\nY1_Avance=6\nY2_Avance=8\n"
                        "X1_mm=0.01\nX2_mm=0.01\nY1_mm=0.01\nY2_mm=0.01\n"
                        "[sens]\nX1_Sens=3\nX2_Sens=5\nY1_Sens=7\nY2_Sens=9\n"
                        "[Vitesse]\nV_Max=6\n";
  WriteTrace(trace, megabytes << 20);
  const double size = static_cast<double>(fs::file_size(trace)) / (1 << 20);

  std::string error;
  const auto lines = vktrace::LoadMachineLines(ini, &error);
  if (!lines) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  vktrace::TraceSummary summary(*lines);
  const double summarySeconds = TimedPass(trace, *lines, [&](const auto& s) { summary.Add(s); });
  const vktrace::TraceStats stats = summary.Finish();
  vktrace::TimingPicture picture(*lines, 10'000'000, vktrace::PictureWindow(stats, 10'000'000));
  const double pictureSeconds = TimedPass(trace, *lines, [&](const auto& s) { picture.Add(s); });

  const ChildRun text = RunVktrace({"--ini", ini.string(), trace.string()});
  const ChildRun drawn =
      RunVktrace({"--ini", ini.string(), trace.string(), "--png", (folder / "t.png").string()});

  std::printf("trace: %.1f MB, %llu steps of X1\n", size,
              static_cast<unsigned long long>(stats.motors[0].steps));
  std::printf("%-34s %10s %10s %12s\n", "", "seconds", "MB/s", "peak RSS");
  std::printf("%-34s %10.3f %10.1f %12s\n", "in process: read + summary", summarySeconds,
              size / summarySeconds, "-");
  std::printf("%-34s %10.3f %10.1f %12s\n", "in process: read + picture", pictureSeconds,
              size / pictureSeconds, "-");
  PrintRun("vktrace TRACE", text, size);
  PrintRun("vktrace TRACE --png", drawn, size);

  const fs::path card = folder / "simhid.trace";
  const fs::path cardIni = folder / "CARD.INI";
  std::ofstream(cardIni) << "[Avance]\nX1_Avance=3\nX2_Avance=5\nY1_Avance=7\nY2_Avance=9\n"
                            "X1_mm=0.01\nX2_mm=0.01\nY1_mm=0.01\nY2_mm=0.01\n"
                            "[sens]\nX1_Sens=2\nX2_Sens=4\nY1_Sens=6\nY2_Sens=8\n"
                            "[Vitesse]\nV_Max=6\n";
  fs::remove(trace);
  WriteCardTrace(card, megabytes << 20);
  const double cardSize = static_cast<double>(fs::file_size(card)) / (1 << 20);
  const ChildRun cardText = RunVktrace({"--ini", cardIni.string(), card.string()});
  const ChildRun cardDrawn =
      RunVktrace({"--ini", cardIni.string(), card.string(), "--png", (folder / "c.png").string()});
  PrintRun("vktrace CARD-TRACE", cardText, cardSize);
  PrintRun("vktrace CARD-TRACE --png", cardDrawn, cardSize);
  fs::remove_all(folder);
  return 0;
}
