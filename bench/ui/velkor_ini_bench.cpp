// Time from creating the configuration window to its first activation, and
// of the saves its close runs, for a VELKOR.INI of about 100 KB, 1 MB and
// 4 MB (the program's keys and a large foreign section). Median of a few
// runs each. Run: QT_QPA_PLATFORM=offscreen bench/bench_velkor_ini
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/messagebox.h"
#include "ui/app_context.h"
#include "ui/frm_config.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program's own sections and keys with CRLF line ends; IniOfSize pads after them.
constexpr const char* kProgramKeys =
    "[Langue]\r\nLangue=0\r\n[Avance]\r\nX1_Avance=2\r\nX2_Avance=4\r\nY1_Avance=6\r\n"
    "Y2_Avance=8\r\nX1_mm=0.1\r\nX2_mm=0.2\r\nY1_mm=0.3\r\nY2_mm=0.4\r\n[sens]\r\nX1_Sens=5\r\n"
    "X2_Sens=3\r\nY1_Sens=7\r\nY2_Sens=9\r\n[Pas]\r\nX1_NbPas=200\r\n[Vitesse]\r\nV_Max=6\r\n"
    "[Machine]\r\nLargeur=1000\r\nHauteur=500\r\nLongueur=1200\r\nCarte=MM2001\r\n"
    "[Port]\r\nLPT=-1\r\n[Projet]\r\nMachine=Default\r\n";

std::string IniOfSize(std::size_t bytes) {
  std::string text = kProgramKeys;
  text += "[Journal]\r\n";
  for (int line = 0; text.size() < bytes; ++line) {
    text += "Ligne" + std::to_string(line) + "=" + std::string(48, 'z') + "\r\n";
  }
  return text;
}

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy so the caller's order stays; with five runs it returns the third smallest.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Times {
  double open = 0;
  double save = 0;
};

// The open time covers the context, the window, Form_Load, showing, activation and one event pass;
// the save time covers only close(). Destruction at return is not timed. A failed load aborts the
// whole run.
Times OpenAndClose(const fs::path& ini) {
  Times times;
  const Clock::time_point start = Clock::now();
  ui::AppContext app(ini);
  ui::FrmConfig window(app);
  if (!window.Form_Load()) std::abort();
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  times.open = Millis(Clock::now() - start);

  const Clock::time_point closing = Clock::now();
  window.close();
  times.save = Millis(Clock::now() - closing);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  // Set only when unset, so a caller can pick another platform; it must precede QApplication,
  // which picks the platform when built.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "vk-ini-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of pattern in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  ::setenv("VK_PORT", "sim", 1);
  ::setenv("VK_SIMPORT_DIR", folder.c_str(), 1);
  platform::com::SetStorePath(fs::path(VK_PROGRAM_DIR) / "vkregistry.ini");

  std::printf("%-10s %14s %14s\n", "VELKOR.INI", "open (ms)", "close (ms)");
  for (const std::size_t size : {100'000u, 1'000'000u, 4'000'000u}) {
    const fs::path ini = folder / "VELKOR.INI";
    std::vector<double> opens, saves;
    for (int run = 0; run < 5; ++run) {
      // Rewritten before every run, since the saves at close change the file and each run must
      // start from the same text.
      std::ofstream(ini, std::ios::binary | std::ios::trunc) << IniOfSize(size);
      const Times times = OpenAndClose(ini);
      opens.push_back(times.open);
      saves.push_back(times.save);
    }
    std::printf("%-10zu %14.1f %14.1f\n", size, Median(opens), Median(saves));
  }
  std::error_code ignored;
  // The error_code form keeps a failed cleanup from throwing.
  fs::remove_all(folder, ignored);
  return 0;
}
