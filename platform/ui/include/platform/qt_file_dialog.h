#pragma once
// The file dialogs of the running program: a modal QFileDialog over the
// active window. Tests install a scripted FileDialog instead.
#include <QString>

#include "platform/file_dialog.h"

namespace platform {

class QtFileDialog : public FileDialog {
 public:
  std::optional<std::string> Show(const FileDialogRequest& request) override;
};

// The pattern with every letter matching either case ("*.TAB" gives
// "*.[tT][aA][bB]"): file names on Linux keep their case, and a table saved
// as "machine.tab" must still be offered.
QString AnyCasePattern(const QString& pattern);

}  // namespace platform
