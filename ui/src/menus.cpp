/*
 * Builds the main window's menu bar and status bar, and registers every action, menu and separator
 * in the control table under its form name. The returned Menus holds the created actions and menus
 * for the caller to connect. The three language entries share the name IM_LANGUAGE with indexes 0
 * to 2 and sit in one action group. The status bar is a platform panel bar built from the given
 * image list and two panel captions.
 */
#include "ui/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace ui {
namespace {

// The default index of -1 is passed unchanged to Add for entries registered without an index.
QAction* NewEntry(QMenu* menu, const QString& caption, const QString& name,
                  platform::ControlTable& controls, int index = -1) {
  QAction* action = menu->addAction(caption);
  controls.Add(action, name, index);
  return action;
}

QMenu* NewMenu(QMenuBar* bar, QMenu* parent, const QString& caption, const QString& name,
               platform::ControlTable& controls) {
  // A null parent puts the menu on the bar; otherwise it becomes a submenu, as Langues is under
  // Aide.
  QMenu* menu = parent != nullptr ? parent->addMenu(caption) : bar->addMenu(caption);
  controls.Add(menu, name);
  return menu;
}

}  // namespace

Menus BuildMenus(QMainWindow& window, platform::ControlTable& controls) {
  QMenuBar* bar = window.menuBar();
  Menus m;
  // "&Quitter" is a command on the bar itself, without a submenu.
  m.IM_QUIT = bar->addAction(QStringLiteral("&Quitter"));
  controls.Add(m.IM_QUIT, QStringLiteral("IM_QUIT"));

  m.IM_TABLES =
      NewMenu(bar, nullptr, QStringLiteral("&Tables"), QStringLiteral("IM_TABLES"), controls);
  m.IM_SELECT_TABLE = NewEntry(m.IM_TABLES, QStringLiteral("&Sélectionner une Table"),
                               QStringLiteral("IM_SELECT_TABLE"), controls);
  m.IM_ADD_TABLE = NewEntry(m.IM_TABLES, QStringLiteral("&Ajouter une nouvelle table"),
                            QStringLiteral("IM_ADD_TABLE"), controls);
  // This separator is registered as IM_SEP with index 1, while the Aide separator uses its own
  // name, IM_SEPa, without an index.
  controls.Add(m.IM_TABLES->addSeparator(), QStringLiteral("IM_SEP"), 1);
  m.IM_ORIGINE = NewEntry(m.IM_TABLES, QStringLiteral("&Rappeler Configuration d'Origine"),
                          QStringLiteral("IM_ORIGINE"), controls);

  m.IM_Jauge =
      NewMenu(bar, nullptr, QStringLiteral("&Jauge"), QStringLiteral("IM_Jauge"), controls);
  m.IM_Jauge_Show =
      NewEntry(m.IM_Jauge, QStringLiteral("&Jauge"), QStringLiteral("IM_Jauge_Show"), controls);

  m.MN_HLP = NewMenu(bar, nullptr, QStringLiteral("&Aide"), QStringLiteral("MN_HLP"), controls);
  m.MN_About =
      NewEntry(m.MN_HLP, QStringLiteral("&A_Propos"), QStringLiteral("MN_About"), controls);
  controls.Add(m.MN_HLP->addSeparator(), QStringLiteral("IM_SEPa"));
  m.MN_LANGUAGE =
      NewMenu(bar, m.MN_HLP, QStringLiteral("&Langues"), QStringLiteral("MN_LANGUAGE"), controls);
  // Shown as one choice; the handler itself checks the chosen entry, and
  // none when the stored language has no entry.
  auto* languages = new QActionGroup(m.MN_LANGUAGE);
  languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  static constexpr const char* kLanguages[] = {"&Francais", "&Anglais", "&Espagnol"};
  // The loop runs to the size of IM_LANGUAGE, so kLanguages needs at least that many captions.
  for (std::size_t index = 0; index < m.IM_LANGUAGE.size(); ++index) {
    QAction* entry = NewEntry(m.MN_LANGUAGE, QString::fromLatin1(kLanguages[index]),
                              QStringLiteral("IM_LANGUAGE"), controls, static_cast<int>(index));
    entry->setCheckable(true);
    languages->addAction(entry);
    m.IM_LANGUAGE[index] = entry;
  }
  return m;
}

platform::PanelStatusBar* BuildStatusBar(QMainWindow& window, const platform::ImageList& images,
                                         platform::ControlTable& controls) {
  // setStatusBar hands the bar to the window; the returned pointer is for the caller's later
  // updates.
  auto* bar = new platform::PanelStatusBar(
      images, {QStringLiteral("Détection de l' interface"), QStringLiteral("Version")}, &window);
  window.setStatusBar(bar);
  bar->setToolTip(QStringLiteral("État de la liaison avec la carte USB"));
  controls.Add(bar, QStringLiteral("StatusUSB"));
  return bar;
}

}  // namespace ui
