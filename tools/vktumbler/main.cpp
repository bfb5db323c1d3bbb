// vktumbler: try the spin control of libtumbler.so. It is created by its
// ProgID from the program folder's store, as any container would.
#include <QApplication>
#include <exception>
#include <memory>

#include "platform/component.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qt_messagebox.h"
#include "tumbler_demo.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::SetMessageBoxService(std::make_shared<platform::QtMessageBoxService>());
  platform::com::SetStorePath(platform::ProgramDir() / "vkregistry.ini");

  platform::Object tumbler;
  try {
    tumbler = platform::com::CreateObject("ProjetTUMBLER.TUMBLER");
  } catch (const std::exception&) {
  }
  if (platform::com::AsControl(tumbler) == nullptr) {
    platform::ShowMessage("ProjetTUMBLER.TUMBLER absent : enregistrez libtumbler.so avec vkregsvr.",
                          "vktumbler", platform::Buttons::Ok, platform::Icon::Critical);
    return 1;
  }
  vktumbler::TumblerDemo window(tumbler);
  window.show();
  return QApplication::exec();
}
