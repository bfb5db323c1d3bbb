// vktrace: what the port or the USB card did. Reads the simulated port's
// access trace or the simulated card's report trace, prints per motor the
// steps, directions, distance, rates, shortest pulse and direction set-up,
// and the heating and motor-enable lines; with --png draws the timing
// picture. The pins and millimetres per step come from a VELKOR.INI: the one
// given, or the one the program itself uses.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/ini_path.h"
#include "machine_lines.h"
#include "platform/paths.h"
#include "report.h"
#include "timing_picture.h"
#include "trace_formats.h"
#include "trace_source.h"
#include "trace_summary.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::optional<fs::path> ini;
  fs::path trace;
  std::optional<fs::path> png;
};

int Usage() {
  std::fprintf(stderr, "usage: vktrace [--ini VELKOR.INI] TRACE [--png out.png]\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vktrace: %s\n", message.c_str());
  return 1;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  bool haveTrace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--ini" || arg == "--png") && i + 1 < argc) {
      (arg == "--ini" ? options.ini : options.png) = fs::path(argv[++i]);
    } else if (!arg.starts_with("-") && !haveTrace) {
      options.trace = arg;
      haveTrace = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveTrace) return std::nullopt;
  return options;
}

int Run(const Options& options, const vktrace::TraceFormat& format, const fs::path& ini, int argc,
        char** argv) {
  const vktrace::Medium medium =
      format.kind == vktrace::TraceKind::Card ? vktrace::Medium::Card : vktrace::Medium::Port;
  std::string error;
  const std::optional<vktrace::MachineLines> lines = vktrace::LoadMachineLines(ini, &error, medium);
  if (!lines) return Fail(error + "\n(give the machine's configuration with --ini)");

  const std::unique_ptr<vktrace::TraceSource> trace =
      vktrace::OpenTrace(format.kind, options.trace, *lines, &error);
  if (!trace) return Fail(error);
  vktrace::TraceSummary summary(*lines);
  if (auto failed = trace->Stream([&](const auto& sample) { summary.Add(sample); })) {
    return Fail(*failed);
  }
  const vktrace::TraceStats stats = summary.Finish();
  const vktrace::TraceFacts facts{options.trace.string(), format.name,        trace->RecordsText(),
                                  trace->RecordNoun(),    trace->frequency(), trace->dropped()};
  vktrace::PrintReport(std::cout, facts, ini.string(), *lines, stats);
  std::cout.flush();
  if (!options.png) return 0;

  // The picture needs no display; the offscreen platform keeps Qt quiet without one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  vktrace::TimingPicture picture(*lines, facts.frequency,
                                 vktrace::PictureWindow(stats, facts.frequency));
  if (auto failed = trace->Stream([&](const auto& sample) { picture.Add(sample); })) {
    return Fail(*failed);
  }
  const std::string title = options.trace.filename().string() + " (" + format.name +
                            "), lines from " + ini.filename().string();
  if (!picture.Draw(title).save(QString::fromStdString(options.png->string()), "PNG")) {
    return Fail("cannot write " + options.png->string());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) return Usage();

  std::string error;
  const std::optional<vktrace::TraceFormat> format = vktrace::FormatOf(options->trace, &error);
  if (!format) return Fail(error);
  const fs::path ini = options->ini ? *options->ini : config::VelkorIniPath(platform::ProgramDir());

  return Run(*options, *format, ini, argc, argv);
}
