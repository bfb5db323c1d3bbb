/*
 * Maps the desktop calls onto Qt. QDesktopServices opens addresses, QStandardPaths finds
 * executables, and QProcess starts detached processes that outlive the caller.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

void QtDesktop::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::filesystem::path QtDesktop::FindProgram(const std::string& name) {
  const QString found = QStandardPaths::findExecutable(QString::fromStdString(name), searchPaths_);
  // findExecutable gives an empty string when nothing is found, which becomes an empty path.
  return found.toStdString();
}

bool QtDesktop::StartProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

}  // namespace platform
