#pragma once
// "Infos système..." of the about window: the system-information tool that a
// registration left in our registration store, under the keys and value
// names such tools have always used; when nothing is registered there, the
// desktop's own system-information tool; otherwise the message
// "System Information Is Unavailable At This Time".
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace lang {

// The full path of the tool.
inline constexpr char kMsInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char kMsInfoPath[] = "PATH";
// The folder of the tool, which holds kMsInfoFile.
inline constexpr char kToolsLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr char kToolsLocationMsInfo[] = "MSINFO";
inline constexpr char kMsInfoFile[] = "MSINFO32.EXE";

inline constexpr char kSystemInformationUnavailable[] =
    "System Information Is Unavailable At This Time";

struct DesktopTool {
  std::string program;
  std::vector<std::string> arguments;
};

// The system-information tools of the usual desktops, in the order tried.
const std::vector<DesktopTool>& DesktopSystemInformationTools();

void StartSystemInformation(platform::Desktop& desktop);

}  // namespace lang
