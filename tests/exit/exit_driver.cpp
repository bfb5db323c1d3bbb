// A configuration window in a folder of its own, taken out through one way
// so that a test in another process can look at what it leaves behind:
//
//   exit_driver FOLDER heat|jog stop|close|quit|none
//
// It runs the calibration heating or a long jog with the heating on, prints
// "running" once the activity runs, and after 150 ms clicks STOP, closes the
// window or chooses "&Quitter" (with "none" it waits for a signal or for the
// card to go). When the activity has ended, the window is closed and the
// program ends.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/component.h"
#include "platform/numtext.h"
#include "ui/app_context.h"
#include "ui/exit_paths.h"
#include "ui/frm_config.h"
#include "ui/heating_panel.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc != 4) return 2;
  const std::filesystem::path folder = argv[1];
  const std::string what = argv[2];
  const std::string trigger = argv[3];

  platform::SetDecimalSeparator('.');
  platform::com::SetStorePath(std::filesystem::path(VK_PROGRAM_DIR) / "vkregistry.ini");
  ui::AppContext app(folder / "VELKOR.INI");
  ui::FrmConfig window(app);
  ui::InstallExitPaths(window);
  if (!window.Form_Load()) return 3;
  QObject::connect(&window, &ui::FrmConfig::programEnded, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  window.show();

  QTimer::singleShot(0, &window, [&] {
    // These fire inside the activity's own event passes.
    QTimer::singleShot(50, &window, [] {
      std::printf("running\n");
      std::fflush(stdout);
    });
    QTimer::singleShot(150, &window, [&] {
      if (trigger == "stop") {
        window.controls().Get<QPushButton>("Command2")->click();
      } else if (trigger == "close") {
        window.close();
      } else if (trigger == "quit") {
        window.menus().IM_QUIT->trigger();
      }
    });
    ui::HeatingPanel& heating = window.heatingPanel();
    if (what == "heat") {
      heating.calibration()->setValue(100);
      heating.command4(0)->click();
    } else {
      heating.heating()->setValue(100);
      heating.onOff()->setState(1);
      window.controls().Get<QLineEdit>("Text12")->setText("300");
      window.controls().Get<QAbstractButton>("Command1", 1)->click();
    }
    window.close();
  });
  return QApplication::exec();
}
