#pragma once
// The open and save dialogs behind Choisir_Fichier: the request the program
// gives, the names it collects, and the extension a save adds for the file
// kinds it knows. The dialog itself is the platform's (a Qt window in the
// program, a scripted one in tests).
#include <filesystem>
#include <string>
#include <vector>

#include "config/file_chooser.h"
#include "platform/file_dialog.h"

namespace config {

using FileDialogRequest = platform::FileDialogRequest;
using FileDialog = platform::FileDialog;

// Shows the dialog and appends the chosen name to names (nothing on cancel).
// A save under one of the known kinds' descriptions gets the kind's
// extension when the name does not already contain it, in any case.
void Boite_Fichier(FileDialog& dialog, std::vector<std::string>& names, const std::string& pattern,
                   const std::string& description, DialogMode mode,
                   const std::filesystem::path& initialDir);

// Choisir_Fichier over a dialog, starting in the program's folder.
class DialogFileChooser : public FileChooser {
 public:
  DialogFileChooser(FileDialog& dialog, std::filesystem::path programDir)
      : dialog_(dialog), programDir_(std::move(programDir)) {}
  std::string Choisir_Fichier(const std::string& pattern, const std::string& description,
                              DialogMode mode) override;

 private:
  FileDialog& dialog_;
  std::filesystem::path programDir_;
};

}  // namespace config
