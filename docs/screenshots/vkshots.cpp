// vkshots VELKOR.INI OUTDIR: starts the configuration window on the given
// configuration, as the program does, and saves what a user sees:
//   config-connexions.png   the tab "Connexions Parallèle DB25"
//   config-carte-table.png  the tab "Carte / Table" with the 3D view
//   motor-test.png          the motor test window after two jogs
// The jogs (X1 and X2 forward, then Y1 and Y2 up, heating on) run on the
// port VK_PORT and VK_SIMPORT_DIR choose, so that vktrace can draw them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "machine/test_avance.h"
#include "platform/component.h"
#include "platform/onoff_button.h"
#include "platform/qt_focused_textbox.h"
#include "platform/qt_messagebox.h"
#include "ui/app_context.h"
#include "ui/frm_config.h"

namespace {

namespace fs = std::filesystem;

// Lets the window system and the main loop's redraws catch up.
void Settle(int milliseconds = 400) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(QWidget& window, const fs::path& file) {
  Settle();
  if (window.grab().save(QString::fromStdString(file.string()), "PNG")) return true;
  std::fprintf(stderr, "vkshots: cannot write %s\n", file.c_str());
  return false;
}

template <class T>
T& Control(const ui::FrmConfig& window, const char* name, int index = -1) {
  T* control = window.controls().Get<T>(QString::fromLatin1(name), index);
  if (control == nullptr) {
    std::fprintf(stderr, "vkshots: no control %s(%d)\n", name, index);
    std::exit(1);
  }
  return *control;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vkshots VELKOR.INI OUTDIR\n");
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  platform::SetMessageBoxService(std::make_shared<platform::QtMessageBoxService>());
  platform::InstallQtFocusedTextBoxProvider();
  platform::com::SetStorePath(fs::path(VK_PROGRAM_DIR) / "vkregistry.ini");
  const fs::path out = argv[2];

  ui::AppContext app{fs::path(argv[1])};
  ui::FrmConfig window(app);
  if (!window.Form_Load()) return 1;
  window.move(0, 0);
  window.show();
  window.activateWindow();
  Settle(800);

  auto& tabs = Control<QTabWidget>(window, "SSTab1");
  tabs.setCurrentIndex(0);
  if (!Save(window, out / "config-connexions.png")) return 1;
  tabs.setCurrentIndex(1);
  if (!Save(window, out / "config-carte-table.png")) return 1;

  // Heating on at 40 %, both towers together, 2 mm along X then 1 mm up.
  Control<QScrollBar>(window, "HScroll11").setValue(40);
  Control<platform::OnOffButton>(window, "PB_Chauffe").setState(platform::OnOffButton::kOn);
  Control<QCheckBox>(window, "Check10").setChecked(true);
  Control<QLineEdit>(window, "Text12").setText(QStringLiteral("2"));
  window.menus().IM_Jauge_Show->trigger();
  machine::TEST_Avance& testWindow = app.jauge->Window();
  testWindow.move(window.frameGeometry().right() + 20, 0);
  Settle();
  Control<QToolButton>(window, "Command1", 1).click();
  Control<QLineEdit>(window, "Text12").setText(QStringLiteral("1"));
  Control<QToolButton>(window, "Command1", 3).click();
  if (!Save(testWindow, out / "motor-test.png")) return 1;

  window.close();
  return 0;
}
