#pragma once
// The platform's open and save dialogs behind one interface: the program
// installs the Qt one, tests a scripted one that answers at once.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class DialogMode { Open = 0, Save = 1 };

struct FileDialogRequest {
  DialogMode mode = DialogMode::Open;
  std::string description;  // the dialog's title and the filter's description
  std::string pattern;      // e.g. "*.TAB"
  std::filesystem::path initialDir;
  // Longest name the dialog may return; a longer one is cut.
  std::size_t maxNameLength = 4095;
  // The open dialog accepts names of files that do not exist; the save
  // dialog replaces a file without asking; one file only.
};

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // The chosen name, or nullopt when the user cancels or the dialog fails.
  virtual std::optional<std::string> Show(const FileDialogRequest& request) = 0;
};

}  // namespace platform
