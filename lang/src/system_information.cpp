#include "lang/system_information.h"

#include <filesystem>
#include <system_error>

#include "config/program_title.h"
#include "platform/component.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace lang {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// The tool named by the store, tried in the order the keys have always been
// read: its full path, then its folder. nullopt when neither is registered.
std::optional<bool> StartRegisteredTool(platform::Desktop& desktop) {
  const std::string path = platform::com::ReadValue(kMsInfoKey, kMsInfoPath);
  if (!path.empty()) return desktop.StartProgram(path, {});
  const std::string folder = platform::com::ReadValue(kToolsLocationKey, kToolsLocationMsInfo);
  if (folder.empty()) return std::nullopt;
  const fs::path tool = platform::ResolveCaseInsensitive(fs::path(folder) / kMsInfoFile);
  return IsFile(tool) && desktop.StartProgram(tool, {});
}

bool StartDesktopTool(platform::Desktop& desktop) {
  for (const DesktopTool& tool : DesktopSystemInformationTools()) {
    const fs::path program = desktop.FindProgram(tool.program);
    if (!program.empty()) return desktop.StartProgram(program, tool.arguments);
  }
  return false;
}

}  // namespace

const std::vector<DesktopTool>& DesktopSystemInformationTools() {
  static const std::vector<DesktopTool> kTools = {
      {"kinfocenter", {}},                          // KDE Plasma
      {"gnome-control-center", {"info-overview"}},  // GNOME, its "About" page
      {"xfce4-about", {}},                          // Xfce
      {"hardinfo2", {}},                            // any desktop
      {"hardinfo", {}},
  };
  return kTools;
}

void StartSystemInformation(platform::Desktop& desktop) {
  const std::optional<bool> registered = StartRegisteredTool(desktop);
  const bool started = registered ? *registered : StartDesktopTool(desktop);
  if (!started) {
    platform::ShowMessage(kSystemInformationUnavailable, config::kProgramTitle,
                          platform::Buttons::Ok);
  }
}

}  // namespace lang
