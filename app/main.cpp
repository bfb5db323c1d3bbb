// vksetup: the configuration window of the hot-wire cutter. One context for
// the whole run; the window's close, "&Quitter" or a stop signal (SIGINT,
// SIGTERM, SIGHUP) ends it through the window's shutdown. A crash switches
// the heating off and disables the drivers before the process goes.
#include <QApplication>
#include <memory>
#include <string>

#include "config/file_dialog.h"
#include "config/ini_path.h"
#include "platform/component.h"
#include "platform/exit_signals.h"
#include "platform/paths.h"
#include "platform/qt_file_dialog.h"
#include "platform/qt_focused_textbox.h"
#include "platform/qt_messagebox.h"
#include "ui/app_context.h"
#include "ui/exit_paths.h"
#include "ui/frm_config.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // First thing: a stop signal that comes before the window exists waits in
  // the signal pipe until the window's watch takes it.
  platform::InstallStopHandlers();
  platform::SetMessageBoxService(std::make_shared<platform::QtMessageBoxService>());
  platform::InstallQtFocusedTextBoxProvider();

  const std::filesystem::path programDir = platform::ProgramDir();
  platform::com::SetStorePath(programDir / "vkregistry.ini");
  std::string iniProblem;
  const std::filesystem::path velkorIni =
      config::VelkorIniPath(programDir, config::UserFolders::FromEnvironment(), &iniProblem);
  config::InstallDefaultIni(velkorIni, programDir);
  ui::AppContext app(velkorIni);
  app.velkorIniProblem = iniProblem;

  // The table dialogs open where the user's files are: beside the program,
  // or in the user's folder when the program folder is read-only.
  platform::QtFileDialog fileDialog;
  config::DialogFileChooser chooser(fileDialog, velkorIni.parent_path());
  app.store.SetFileChooser(&chooser);

  ui::FrmConfig window(app);
  ui::InstallExitPaths(window);
  if (!window.Form_Load()) return 0;
  QObject::connect(&window, &ui::FrmConfig::programEnded, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  window.show();
  // The first activation starts the main loop; without a window manager to
  // give the focus, nothing else would.
  window.activateWindow();
  return QApplication::exec();
}
