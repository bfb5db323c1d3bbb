// Cost of translating the configuration window, which every activation of
// the window pays: one read of the language file per property of each of
// its controls, through the utility object's members.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "bits/bits_object.h"
#include "lang/translate.h"
#include "platform/profile.h"
#include "ui/app_context.h"
#include "ui/frm_config.h"

namespace {

namespace fs = std::filesystem;

// The configuration window built but not loaded, in its own folder.
struct Window {
  Window() : app(fs::temp_directory_path() / "vk-bench-lang-VELKOR.INI"), window(app) {}
  ui::AppContext app;
  ui::FrmConfig window;
};

void Translate(benchmark::State& state, const fs::path& language) {
  Window configuration;
  bits::BitsObject bits;
  const lang::Form form{&configuration.window, &configuration.window.controls()};
  for (auto _ : state) lang::TranslateForm(form, language, &bits);
  state.counters["controls"] = static_cast<double>(form.controls->entries().size());
}

void BM_TranslateFrmConfig(benchmark::State& state, const char* file) {
  Translate(state, fs::path(VK_PROGRAM_DIR) / "lang" / file);
}
BENCHMARK_CAPTURE(BM_TranslateFrmConfig, English, "Anglais.lng")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TranslateFrmConfig, French, "Francais.lng")->Unit(benchmark::kMillisecond);

// The worst a file still read can cost: the English texts followed by
// comments up to the largest size a language file may have.
void BM_TranslateFrmConfigLargestFile(benchmark::State& state) {
  const fs::path large = fs::temp_directory_path() / "vk-bench-lang-large.lng";
  fs::copy_file(fs::path(VK_PROGRAM_DIR) / "lang" / "Anglais.lng", large,
                fs::copy_options::overwrite_existing);
  {
    std::ofstream out(large, std::ios::app | std::ios::binary);
    const std::string comment = "; " + std::string(61, '-') + "\n";
    for (auto size = fs::file_size(large); size + comment.size() <= platform::profile::kMaxFileSize;
         size += comment.size()) {
      out << comment;
    }
  }
  Translate(state, large);
  fs::remove(large);
}
BENCHMARK(BM_TranslateFrmConfigLargestFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
