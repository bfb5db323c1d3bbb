/*
 * Builds the configuration window under test from a key table. DefaultIni gives a full set of
 * VELKOR.INI keys and IniWith patches it. Prepare writes the keys, registers the libraries, then
 * creates the AppContext and the FrmConfig bound to it. Start adds Show, which loads and activates
 * the form, and Reactivate and Activate drive window activation through Qt's test helpers.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QTest>

#include "platform/component.h"
#include "platform/profile.h"
#include "vk_test/utility_store.h"

namespace ui_test {
namespace fs = std::filesystem;

IniEntries DefaultIni() {
  return {{"Langue", "Langue", "0"},
          {"Avance", "X1_Avance", "2"},
          {"Avance", "X2_Avance", "4"},
          {"Avance", "Y1_Avance", "6"},
          {"Avance", "Y2_Avance", "8"},
          {"Avance", "X1_mm", "0.1"},
          {"Avance", "X2_mm", "0.2"},
          {"Avance", "Y1_mm", "0.3"},
          {"Avance", "Y2_mm", "0.4"},
          {"sens", "X1_Sens", "5"},
          {"sens", "X2_Sens", "3"},
          {"sens", "Y1_Sens", "7"},
          {"sens", "Y2_Sens", "9"},
          {"sens", "X1_Inv", "0"},
          {"sens", "X2_Inv", "0"},
          {"sens", "Y1_Inv", "0"},
          {"sens", "Y2_Inv", "0"},
          {"Pas", "X1_NbPas", "200"},
          {"Pas", "X2_NbPas", "200"},
          {"Pas", "Y1_NbPas", "400"},
          {"Pas", "Y2_NbPas", "400"},
          {"Vitesse", "V_Max", "6"},
          {"Machine", "Largeur", "1000"},
          {"Machine", "Hauteur", "500"},
          {"Machine", "Longueur", "1200"},
          {"Machine", "Position Moteur", "0"},
          {"Machine", "Panneau Moteur", "0"},
          {"Machine", "Carte", "MM2001"},
          {"Machine", "Butees", "True"},
          {"Chauffe", "Timer_Chauffe", "250"},
          {"Chauffe", "Timer_Externe", "1"},
          {"Pins", "Pin_Moteur", "17"},
          {"Pins", "Pin_Timer", "10"},
          {"Pins", "Pin_Chauffe", "16"},
          {"Port", "LPT", "-1"}};
}

// Overrides go through vk_test::WithEntries on top of a fresh DefaultIni, so every call starts
// from the same defaults.
IniEntries IniWith(const IniEntries& overrides) {
  return vk_test::WithEntries(DefaultIni(), overrides);
}

// Reads one key back from a written file, giving the profile reader "<absent>" as the fallback
// value.
std::string IniValue(const fs::path& file, const std::string& section, const std::string& key) {
  return platform::profile::Get(file, section, key, "<absent>");
}

// Resetting here, in the body, destroys the window and then the context it was built on before any
// member destructor runs. Both are gone while the temporary folder, the simulated port and card
// and the scripted message boxes still exist.
WindowTest::~WindowTest() {
  window.reset();
  app.reset();
}

void WindowTest::Prepare(const IniEntries& keys, bool registerUtility, const char* portLibrary) {
  if (!keys.empty()) vk_test::WriteBytes(ini(), vk_test::Render(keys));
  if (registerUtility) vk_test::RegisterBuiltUtility();
  vk_test::RegisterBuiltClass(vk_test::kNumericFieldProgId);
  // A fatal failure raised by the registration helpers stops here, before a context is built on an
  // incomplete store.
  if (HasFatalFailure()) return;
  // A null port library or hidLibrary falls back to the input32 or mchid default file name.
  app = std::make_unique<ui::AppContext>(
      ini(), portLibrary != nullptr ? portLibrary : input32::kLibraryFileName, programDir,
      hidLibrary != nullptr ? hidLibrary : mchid::kLibraryFileName);
  window = std::make_unique<ui::FrmConfig>(*app);
}

void WindowTest::Start(const IniEntries& keys, const char* portLibrary) {
  Prepare(keys, true, portLibrary);
  // A fatal failure inside Prepare only leaves Prepare. Without this check, Show would dereference
  // a window that was never created.
  if (HasFatalFailure()) return;
  Show();
}

void WindowTest::Show() {
  ASSERT_TRUE(window->Form_Load());
  window->show();
  Activate(*window);
}

void WindowTest::Reactivate() {
  QWidget other;
  other.show();
  Activate(other);
  Activate(*window);
}

void WindowTest::Activate(QWidget& widget) {
  widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  QApplication::processEvents();
}

}  // namespace ui_test
