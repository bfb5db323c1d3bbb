// vksetup: the configuration window of the hot-wire cutter. One context for
// the whole run; the window's close, "&Quitter" or a termination signal ends it.
#include <QApplication>
#include <memory>

#include "config/file_dialog.h"
#include "config/ini_path.h"
#include "platform/component.h"
#include "platform/paths.h"
#include "platform/qt_file_dialog.h"
#include "platform/qt_focused_textbox.h"
#include "platform/qt_messagebox.h"
#include "platform/termination_requests.h"
#include "ui/app_context.h"
#include "ui/frm_config.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  platform::TerminationRequests termination;
  platform::SetMessageBoxService(std::make_shared<platform::QtMessageBoxService>());
  platform::InstallQtFocusedTextBoxProvider();

  const std::filesystem::path programDir = platform::ProgramDir();
  platform::com::SetStorePath(programDir / "vkregistry.ini");
  const std::filesystem::path velkorIni = config::VelkorIniPath(programDir);
  config::InstallDefaultIni(velkorIni, programDir);
  ui::AppContext app(velkorIni);

  platform::QtFileDialog fileDialog;
  config::DialogFileChooser chooser(fileDialog, programDir);
  app.store.SetFileChooser(&chooser);

  ui::FrmConfig window(app);
  if (!window.Form_Load()) return 0;
  QObject::connect(&window, &ui::FrmConfig::programEnded, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  termination.CloseOnRequest(&window);
  window.show();
  return QApplication::exec();
}
