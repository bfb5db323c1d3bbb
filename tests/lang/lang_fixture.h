#pragma once
// A folder of its own for language files and the registration store, the
// utility object created by its ProgID, scripted message boxes, a desktop
// that records what it was asked, and a small window designed in French
// named like the configuration window.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lang/translate.h"
#include "platform/control_table.h"
#include "platform/desktop.h"
#include "platform/scripted_messagebox.h"
#include "platform/variant.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/temp_dir.h"

namespace lang_test {

class RecordingDesktop : public platform::Desktop {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::filesystem::path FindProgram(const std::string& name) override {
    asked.push_back(name);
    const auto found = installed.find(name);
    return found != installed.end() ? found->second : std::filesystem::path();
  }
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return startSucceeds;
  }

  struct Start {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    friend bool operator==(const Start&, const Start&) = default;
  };
  std::map<std::string, std::filesystem::path> installed;  // name -> full path
  bool startSucceeds = true;
  std::vector<std::string> opened;
  std::vector<std::string> asked;
  std::vector<Start> started;
};

// A few controls of each kind, with their designed texts:
//   Label3 "Moteur Y2" (no tip), Frame8 "Etalonnage de la Chauffe",
//   Command5 "Swap" with the tip "Échanger", Text1 empty, Text12 "10",
//   menu entries IM_LANGUAGE(0..2) "&Francais", "&Anglais", "&Espagnol".
class DesignedWindow {
 public:
  explicit DesignedWindow(const char* name = "FrmConfig");
  lang::Form form() { return {window.get(), &controls}; }
  QString Caption(const char* name, int index = -1) const;
  QString ToolTip(const char* name, int index = -1) const;
  QString Text(const char* name, int index = -1) const;

  std::unique_ptr<QWidget> window;
  platform::ControlTable controls;
};

class LangTest : public ::testing::Test {
 protected:
  LangTest();

  // Writes a language file below the folder, creating its folders.
  std::filesystem::path WriteFile(const std::filesystem::path& name, std::string_view text) {
    return dir.Write(name, text);
  }

  vk_test::TempDir dir;
  vk_test::ScopedStorePath store{dir / "vkregistry.ini"};
  platform::ScopedScriptedMessageBoxes boxes;
  platform::Object bits;
};

}  // namespace lang_test
