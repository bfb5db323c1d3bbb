#pragma once
// The interface language: the language menu's handler and the language file
// in use. The choice is stored at once in VELKOR.INI ([Langue] Langue) and
// applied to the windows the caller names; until a language is chosen no
// window is translated.
#include <filesystem>
#include <initializer_list>

#include "config/record.h"
#include "config/window.h"
#include "lang/translate.h"

namespace lang {

class Languages {
 public:
  static constexpr int kCount = 3;  // 0 French, 1 English, 2 Spanish

  // The language files are in the folder "lang" of the program folder.
  Languages(config::Configuration& record, std::filesystem::path velkorIni,
            std::filesystem::path programDir);

  // Click of IM_LANGUAGE(index), also run with the stored index at every
  // activation of the configuration window: Langue becomes the index with a
  // leading blank, only that menu entry is checked, [Langue] is written, the
  // file of that language is taken (another index keeps the file in use),
  // and the windows are translated in the order given.
  void IM_LANGUAGE_Click(int index, config::ConfigWindow& menus,
                         std::initializer_list<Form> windows);

  // Applies the language in use to one window (the about window does so at
  // each activation).
  void TranslateForm(const Form& form) const;

  // The file in use; empty until a language has been chosen.
  const std::filesystem::path& Fichier_Langue() const { return fichierLangue_; }

 private:
  // The file of a language index, or an empty path for another index.
  std::filesystem::path FileOf(int index) const;

  config::Configuration& record_;
  std::filesystem::path velkorIni_;
  std::filesystem::path programDir_;
  std::filesystem::path fichierLangue_;
};

}  // namespace lang
