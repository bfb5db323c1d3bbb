#pragma once
// One configuration window started on its own temporary folder: VELKOR.INI
// written from a key table, a registration store that knows the utility
// library (or not), a simulated port and USB card, scripted message boxes and a '.'
// decimal separator. The folder is also the program folder, so no language
// file is there unless the test puts one.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/profile.h"
#include "platform/scripted_messagebox.h"
#include "ui/app_context.h"
#include "ui/frm_config.h"
#include "vk_test/ini_entries.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/simulated_card.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace ui_test {

using vk_test::IniEntries;

// A complete configuration: every pin 2..9 used once, X1 direction on 5.
IniEntries DefaultIni();
// The default keys with the given ones replaced (or added).
IniEntries IniWith(const IniEntries& overrides);

std::string IniValue(const std::filesystem::path& file, const std::string& section,
                     const std::string& key);

class WindowTest : public ::testing::Test {
 protected:
  ~WindowTest() override;

  // Writes VELKOR.INI (an empty table leaves the folder's file as it is),
  // registers the utility library (unless told not to) and the numeric field
  // library in the folder's own store, creates the context and the window.
  void Prepare(const IniEntries& ini, bool registerUtility = true,
               const char* portLibrary = nullptr);
  // Prepare, then Show.
  void Start(const IniEntries& ini = DefaultIni(), const char* portLibrary = nullptr);
  // Form_Load (which must succeed), show and the first activation.
  void Show();
  // The window system activates the window again after another one had the focus.
  void Reactivate();

  std::filesystem::path ini() const { return folder_ / "VELKOR.INI"; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  template <class T>
  T* Control(const char* name, int index = -1) const {
    T* control = window->controls().Get<T>(QString::fromUtf8(name), index);
    EXPECT_NE(control, nullptr) << name << "(" << index << ")";
    return control;
  }
  // The text box inside a numeric field (Text6, Text7, Text8).
  QLineEdit* FieldEdit(const char* name) const {
    QWidget* field = Control<QWidget>(name);
    return field != nullptr ? field->findChild<QLineEdit*>(QStringLiteral("Text1")) : nullptr;
  }

 private:
  vk_test::TempDir folder_;
  vk_test::ScopedDecimalSeparator separator_{'.'};
  vk_test::ScopedStorePath store_{folder_ / "vkregistry.ini"};
  vk_test::ScopedSimulatedPort port_{folder_.path()};
  vk_test::ScopedSimulatedCard card_{folder_.path()};

 protected:
  platform::ScopedScriptedMessageBoxes boxes;
  // The program folder the context is given (language files, example
  // tables, the dialogs' start): the test's own folder unless changed before
  // Prepare.
  std::filesystem::path programDir = folder_.path();
  // The USB library the window binds (the program folder's by default); the
  // simulated card answers, in the test's folder.
  const char* hidLibrary = nullptr;
  std::unique_ptr<ui::AppContext> app;
  std::unique_ptr<ui::FrmConfig> window;

 private:
  void Activate(QWidget& widget);
};

}  // namespace ui_test
