/*
 * Shows a Qt file dialog for opening or saving one file and returns the first chosen path, or
 * nothing when the dialog is cancelled; the filter joins the request's description with a pattern
 * rewritten to match letters in either case.
 */
#include "platform/qt_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

QString AnyCasePattern(const QString& pattern) {
  QString out;
  for (const QChar c : pattern) {
    // Letters without distinct cases are copied unchanged; for example "*.txt" becomes
    // "*.[tT][xX][tT]".
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> QtFileDialog::Show(const FileDialogRequest& request) {
  const QString description = QString::fromStdString(request.description);
  const QString filter = description + QStringLiteral(" (") +
                         AnyCasePattern(QString::fromStdString(request.pattern)) + QLatin1Char(')');
  QFileDialog dialog(QApplication::activeWindow(), description,
                     QString::fromStdString(request.initialDir.string()), filter);
  // Any name may be typed, in both dialogs; a replaced file is not asked about.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(request.mode == DialogMode::Save ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The description alone: the any-case pattern is not for reading.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog with no selected file still counts as no choice.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

}  // namespace platform
