/*
 * Builds the open/save dialog request, takes the name the platform dialog returns, cuts it and, on
 * a save, appends the extension of a known file kind whose description was passed; Choisir_Fichier
 * wraps this for a single name, starting in the program folder.
 */
#include "config/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace config {

namespace {

struct FileKind {
  const char* extension;
  const char* description;
};

// Matched by exact description text; a description not listed here adds no extension.
constexpr FileKind kFileKinds[] = {
    {".CVB", "Fichier Projets"}, {".DAT", "Fichier Profil"},  {".FUS", "Fichier Fuselage"},
    {".DPE", "Fichier Découpe"}, {".TAB", "Fichiers Tables"},
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void Boite_Fichier(FileDialog& dialog, std::vector<std::string>& names, const std::string& pattern,
                   const std::string& description, DialogMode mode,
                   const std::filesystem::path& initialDir) {
  const FileDialogRequest request{mode, description, pattern, initialDir};
  const std::optional<std::string> chosen = dialog.Show(request);
  if (!chosen) return;

  // The name ends at its first NUL, as in the dialog's buffer.
  std::string name = chosen->substr(0, std::min(chosen->find('\0'), request.maxNameLength));
  if (mode == DialogMode::Save) {
    for (const auto& kind : kFileKinds) {
      // The extension is looked for anywhere in the upper-cased name: "wing.tab" stays as it is,
      // "wing" becomes "wing.TAB".
      if (description == kind.description &&
          Upper(name).find(kind.extension) == std::string::npos) {
        name += kind.extension;
      }
    }
  }
  names.push_back(std::move(name));
}

std::string DialogFileChooser::Choisir_Fichier(const std::string& pattern,
                                               const std::string& description, DialogMode mode) {
  std::vector<std::string> names;
  Boite_Fichier(dialog_, names, pattern, description, mode, programDir_);
  // A cancel leaves names empty, which gives "".
  return names.empty() ? std::string() : names.front();
}

}  // namespace config
