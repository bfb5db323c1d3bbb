#pragma once
// Shared pieces of the configuration tests: the canonical VELKOR.INI and the
// record it loads into, a fake configuration window, a scripted file
// chooser, and a fresh store in a private folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/file_chooser.h"
#include "config/record.h"
#include "config/store.h"
#include "config/window.h"
#include "platform/numtext.h"
#include "platform/profile.h"
#include "platform/scripted_messagebox.h"
#include "vk_test/ini_entries.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/temp_dir.h"

namespace config::testing {

using vk_test::IniEntries;
using vk_test::ReadBytes;
using vk_test::RemoveEntry;
using vk_test::Render;
using vk_test::SetEntry;
using vk_test::WriteBytes;

class FakeWindow : public ConfigWindow {
 public:
  void CheckLanguageEntry(int index) override { checkedLanguages.push_back(index); }
  int JogSpeedMaximum() const override { return jogMaximum; }
  void SetJogSpeedValue(int value) override { jogValue = value; }
  void SetTitle(const std::string& title) override { titles.push_back(title); }
  WindowValues TakeValues() const override { return values; }
  void Afficher_Configuration() override { ++refills; }

  std::vector<int> checkedLanguages;
  int jogMaximum = 20;
  std::optional<int> jogValue;
  std::vector<std::string> titles;
  WindowValues values;
  int refills = 0;
};

// What the configuration window shows of the record, and so gives back at
// a save when the user changed nothing.
WindowValues ShownValues(const Configuration& record);

// One run of the program over a VELKOR.INI: the start-up load, then the
// shutdown's writes of what the window shows. Gives the loaded record.
Configuration LoadThenShutdown(const std::filesystem::path& ini);

class ScriptedChooser : public FileChooser {
 public:
  std::string Choisir_Fichier(const std::string& pattern, const std::string& description,
                              DialogMode mode) override {
    asked.push_back({pattern, description, mode});
    return answer;
  }
  struct Request {
    std::string pattern;
    std::string description;
    DialogMode mode;
  };
  std::string answer;
  std::vector<Request> asked;
};

// The canonical VELKOR.INI, line by line, as a save writes it into a fresh
// file: every key holds a valid value that differs from the record's initial
// value and from the load's defaults.
std::vector<std::string> CanonicalIniLines();
// The lines joined with CRLF.
std::string Crlf(const std::vector<std::string>& lines);
// The lines without one section (its header and keys).
std::vector<std::string> WithoutSection(const std::vector<std::string>& lines,
                                        const std::string& section);
// The canonical file as entries, for variants of it.
IniEntries CompleteIni();
// The canonical file with one entry set to value, or taken out when nullopt.
IniEntries CompleteIniWith(const std::string& section, const std::string& key,
                           const std::optional<std::string>& value);
// The record a load of the canonical file gives, and the window that saves
// it back.
Configuration CanonicalRecord();
WindowValues CanonicalWindowValues();
// Every field of the record as "Name=text", to compare records whole.
std::vector<std::string> Fields(const Configuration& record);

// The motor and machine keys of a table, with values unlike CompleteIni's.
IniEntries CompleteTable();

// A fresh record, store, window and message box in a private folder, with
// '.' as the decimal separator.
class ConfigTest : public ::testing::Test {
 protected:
  std::filesystem::path ini() const { return folder.path() / "VELKOR.INI"; }
  void WriteIni(const IniEntries& entries) { WriteBytes(ini(), Render(entries)); }
  void RunLoad() { store.Lire_Configuration(window); }

  vk_test::TempDir folder;
  vk_test::ScopedDecimalSeparator separator{'.'};
  platform::ScopedScriptedMessageBoxes boxes;
  Configuration record;
  ScriptedChooser chooser;
  ConfigStore store{record, ini(), &chooser};
  FakeWindow window;
};

}  // namespace config::testing
