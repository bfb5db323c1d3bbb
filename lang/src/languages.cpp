/*
 * Keeps the language choice: it maps a language index to its file in the program's "lang" folder
 * and records a chosen index in the record and the ini file. The click handler also ticks the menu
 * entry, switches fichierLangue_ and re-translates the given windows. TranslateForm passes the
 * current file and the record's Bits object to lang::TranslateForm, which does nothing while no
 * file has been chosen.
 */
#include "lang/languages.h"

#include <array>

#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace lang {
namespace {

// The position in this array is the language index used by the menu and stored under "Langue".
constexpr std::array<const char*, Languages::kCount> kFiles = {"Francais.lng", "Anglais.lng",
                                                               "Espagnol.lng"};

}  // namespace

Languages::Languages(config::Configuration& record, std::filesystem::path velkorIni,
                     std::filesystem::path programDir)
    : record_(record), velkorIni_(std::move(velkorIni)), programDir_(std::move(programDir)) {}

std::filesystem::path Languages::FileOf(int index) const {
  // An index outside 0..kCount-1 gives an empty path, which IM_LANGUAGE_Click treats as no file.
  if (index < 0 || index >= kCount) return {};
  // "lang/Anglais.lng" and "Lang/ANGLAIS.LNG" are one file, as they always were.
  return platform::ResolveCaseInsensitive(programDir_ / "lang" /
                                          kFiles[static_cast<std::size_t>(index)]);
}

void Languages::IM_LANGUAGE_Click(int index, config::ConfigWindow& menus,
                                  std::initializer_list<Form> windows) {
  record_.Langue = platform::StrText(index);
  menus.CheckLanguageEntry(index);
  // A failed write is not reported: the choice is stored again at every activation.
  platform::profile::Put(velkorIni_, "Langue", "Langue", record_.Langue);
  // An index with no file still updates the record, menu and ini, but the previous language file
  // stays in use.
  if (const std::filesystem::path file = FileOf(index); !file.empty()) fichierLangue_ = file;
  for (const Form& form : windows) TranslateForm(form);
}

void Languages::TranslateForm(const Form& form) const {
  lang::TranslateForm(form, fichierLangue_, record_.Bits.get());
}

}  // namespace lang
