#pragma once
// The program's one context: the configuration record (which holds the Bits
// reference), its store, the port and USB libraries, the motion context and
// the USB link, the view state, the language in use, the desktop's services,
// and the windows. main creates it and passes it by reference; a test makes
// a fresh one in its own folder.
#include <filesystem>
#include <memory>
#include <string>

#include "config/record.h"
#include "config/store.h"
#include "input32/port.h"
#include "lang/languages.h"
#include "machine/context.h"
#include "machine/platform_event_pump.h"
#include "machine/test_avance.h"
#include "machine/usb_link.h"
#include "machine/window.h"
#include "mchid/library.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "view3d/view_context.h"

namespace ui {

class FrmConfig;

struct AppContext {
  // The program folder holds the language files (lang/) and the example
  // tables; the table dialogs open there.
  explicit AppContext(std::filesystem::path velkorIni,
                      const char* portLibraryFile = input32::kLibraryFileName,
                      std::filesystem::path programFolder = platform::ProgramDir(),
                      const char* hidLibraryFile = mchid::kLibraryFileName)
      : programDir(std::move(programFolder)),
        store(record, std::move(velkorIni)),
        port(nullptr, portLibraryFile),
        hid(nullptr, hidLibraryFile),
        languages(record, store.velkorIni(), programDir) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  std::filesystem::path programDir;
  config::Configuration record;
  config::ConfigStore store;
  // Why VELKOR.INI's place could not be prepared (told at start-up); empty when all went well.
  std::string velkorIniProblem;
  input32::PortLibrary port;
  mchid::HidLibrary hid;
  machine::PlatformEventPump pump;
  view3d::ViewContext view;
  lang::Languages languages;
  // The browser and other programs; tests install one that records.
  std::unique_ptr<platform::Desktop> desktop = std::make_unique<platform::QtDesktop>();
  // Made by the configuration window, which the motion reads and writes.
  std::unique_ptr<machine::MachineContext> machine;
  std::unique_ptr<machine::UsbLink> usb;
  std::unique_ptr<machine::Jauge> jauge;  // the motor test window TEST_Avance
  FrmConfig* frmConfig = nullptr;
};

}  // namespace ui
