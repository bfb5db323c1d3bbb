// "Infos système...": the tool named by the registration store, else the
// desktop's own, else the message.
#include "lang/system_information.h"

#include <gtest/gtest.h>

#include <optional>

#include "lang_fixture.h"
#include "platform/component.h"

namespace lang_test {
namespace {

namespace fs = std::filesystem;

// One case for the system information tool: what the store holds, whether the folder has the tool,
// what the desktop has installed and whether starting works.
struct ToolRow {
  const char* name;
  std::optional<std::string> path;    // registered full path of the tool
  std::optional<std::string> folder;  // registered folder, relative to the test's folder
  bool toolInFolder = false;          // whether MSINFO32.EXE is in that folder
  const char* desktopTool = nullptr;  // the desktop tool installed, if any
  bool startSucceeds = true;
  // Expected: the program started (relative to the test's folder when it
  // is there) with its arguments; none when the message is shown.
  std::optional<std::string> started;
  std::vector<std::string> arguments;
};

void PrintTo(const ToolRow& row, std::ostream* os) { *os << row.name; }

class SystemInformation : public LangTest, public ::testing::WithParamInterface<ToolRow> {};

TEST_P(SystemInformation, StartsTheToolOrTellsItIsUnavailable) {
  const ToolRow& row = GetParam();
  // The registered full path is written into the registration store set up by LangTest.
  if (row.path) {
    ASSERT_TRUE(platform::com::WriteValue(lang::kMsInfoKey, lang::kMsInfoPath, *row.path));
  }
  // The folder is created inside the test's folder and registered by its full path, holding the
  // tool file only when the row says so.
  if (row.folder) {
    const fs::path folder = dir / *row.folder;
    fs::create_directories(folder);
    if (row.toolInFolder) WriteFile(fs::path(*row.folder) / "msinfo32.exe", "tool");
    ASSERT_TRUE(platform::com::WriteValue(lang::kToolsLocationKey, lang::kToolsLocationMsInfo,
                                          folder.string()));
  }
  RecordingDesktop desktop;
  desktop.startSucceeds = row.startSucceeds;
  // Installed desktop tools are found under /usr/bin, which is why rows expect absolute paths for
  // them.
  if (row.desktopTool) desktop.installed[row.desktopTool] = fs::path("/usr/bin") / row.desktopTool;

  lang::StartSystemInformation(desktop);

  if (row.started) {
    ASSERT_EQ(desktop.started.size(), 1u);
    // Expected paths beginning with '/' are absolute; the others are joined to the test's folder.
    const fs::path expected =
        row.started->front() == '/' ? fs::path(*row.started) : dir / *row.started;
    EXPECT_EQ(desktop.started[0].program, expected);
    EXPECT_EQ(desktop.started[0].arguments, row.arguments);
  }
  // The message shows both when nothing was started and when a start was tried and failed, always
  // with only an OK button.
  if (!row.started || !row.startSucceeds) {
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(boxes->shown()[0].buttons, platform::Buttons::Ok);
  } else {
    EXPECT_TRUE(boxes->shown().empty());
  }
}

// The rows fix the order: a registered path wins over the folder and the desktop, a registered
// folder without the tool shows the message even with a desktop tool installed, and only with
// nothing registered is a desktop tool started, gnome-control-center with the argument
// info-overview.
const ToolRow kToolRows[] = {
    {"RegisteredPathIsStarted",
     "/opt/tools/sysinfo",
     std::nullopt,
     false,
     "kinfocenter",
     true,
     "/opt/tools/sysinfo",
     {}},
    {"PathComesBeforeTheFolder",
     "/opt/tools/sysinfo",
     "tools",
     true,
     nullptr,
     true,
     "/opt/tools/sysinfo",
     {}},
    {"FolderHoldingTheToolStartsIt",
     std::nullopt,
     "tools",
     true,
     nullptr,
     true,
     "tools/msinfo32.exe",
     {}},
    {"FolderWithoutTheToolTellsUnavailable",
     std::nullopt,
     "tools",
     false,
     "kinfocenter",
     true,
     std::nullopt,
     {}},
    {"NothingRegisteredStartsTheDesktopTool",
     std::nullopt,
     std::nullopt,
     false,
     "gnome-control-center",
     true,
     "/usr/bin/gnome-control-center",
     {"info-overview"}},
    {"NothingRegisteredNorInstalledTellsUnavailable",
     std::nullopt,
     std::nullopt,
     false,
     nullptr,
     true,
     std::nullopt,
     {}},
    {"ToolThatDoesNotStartTellsUnavailable",
     "/opt/tools/sysinfo",
     std::nullopt,
     false,
     nullptr,
     false,
     "/opt/tools/sysinfo",
     {}},
};

// Each case is named after its row, so the names must stay valid gtest names.
INSTANTIATE_TEST_SUITE_P(Rows, SystemInformation, ::testing::ValuesIn(kToolRows),
                         [](const auto& info) { return info.param.name; });

// With two desktop tools installed, kinfocenter is the first one asked for and the only one
// started.
TEST_F(LangTest, DesktopToolsAreTriedInTheirOrder) {
  RecordingDesktop desktop;
  desktop.installed["hardinfo"] = "/usr/bin/hardinfo";
  desktop.installed["kinfocenter"] = "/usr/bin/kinfocenter";
  lang::StartSystemInformation(desktop);
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].program, "/usr/bin/kinfocenter");
  EXPECT_EQ(desktop.asked.front(), "kinfocenter");
}

}  // namespace
}  // namespace lang_test
