#pragma once
// The menu tree of the configuration window and its status bar StatusUSB.
// Only builds them and registers them in the control table; the window
// connects the entries, the USB link writes the status bar.
#include <QObject>
#include <array>

#include "platform/control_table.h"
#include "platform/panel_status_bar.h"

class QAction;
class QMainWindow;
class QMenu;

namespace ui {

struct Menus {
  QAction* IM_QUIT = nullptr;
  QMenu* IM_TABLES = nullptr;
  QAction* IM_SELECT_TABLE = nullptr;
  QAction* IM_ADD_TABLE = nullptr;
  QAction* IM_ORIGINE = nullptr;
  QMenu* IM_Jauge = nullptr;
  QAction* IM_Jauge_Show = nullptr;
  QMenu* MN_HLP = nullptr;
  QAction* MN_About = nullptr;
  QMenu* MN_LANGUAGE = nullptr;
  std::array<QAction*, 3> IM_LANGUAGE{};
};

// Builds the menu bar of the window.
Menus BuildMenus(QMainWindow& window, platform::ControlTable& controls);

// StatusUSB: panel 1 the interface state, panel 2 the card's serial number
// (the version until a card is seen); pictures from the image list.
platform::PanelStatusBar* BuildStatusBar(QMainWindow& window, const platform::ImageList& images,
                                         platform::ControlTable& controls);

}  // namespace ui
