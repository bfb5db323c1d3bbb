/*
 * Keeps a window's controls in insertion order and makes them speakable. Each control is named and
 * array elements are tagged. Menus get their title as window title, and uncaptioned widgets get
 * their tool tip as accessible name, kept current by one shared event filter. Lookup is a linear
 * scan.
 */
#include "platform/control_table.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "platform/control_properties.h"

namespace platform {
namespace {

// Keeps the accessible name of an uncaptioned widget equal to its tool tip.
class ToolTipNamer : public QObject {
 public:
  static void Name(QWidget* widget) { widget->setAccessibleName(widget->toolTip()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange) Name(static_cast<QWidget*>(watched));
    return false;
  }
};

// A menu's popup is spoken by its window title: keep it the menu's title,
// without the mnemonic mark, whenever the title changes.
QString WithoutMnemonic(const QString& caption) {
  QString spoken;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // An '&' skips to the next character, so "&&" keeps one ampersand and a trailing '&' is kept
    // as is.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    spoken += caption[i];
  }
  return spoken;
}

void SpeakMenuTitle(QMenu* menu) {
  const auto name = [menu] { menu->setWindowTitle(WithoutMnemonic(menu->title())); };
  name();
  // The menu action signals when the title changes; with the menu as context, the connection ends
  // with the menu.
  QObject::connect(menu->menuAction(), &QAction::changed, menu, name);
}

bool HasCaption(const QObject* control) {
  const std::optional<QString> caption = ReadControlProperty(control, ControlProperty::Caption);
  return caption && !caption->isEmpty();
}

}  // namespace

ControlTable::ControlTable() : toolTipNamer_(std::make_unique<ToolTipNamer>()) {}

ControlTable::~ControlTable() = default;

void ControlTable::Add(QObject* control, const QString& name, int index) {
  control->setObjectName(name);
  if (index >= 0) control->setProperty("vkIndex", index);
  entries_.push_back(ControlEntry{name, index, control});
  if (auto* menu = qobject_cast<QMenu*>(control)) SpeakMenuTitle(menu);
  // HasCaption is checked only here, so a widget that gains a caption later keeps the tool-tip
  // naming.
  if (auto* widget = qobject_cast<QWidget*>(control); widget && !HasCaption(widget)) {
    ToolTipNamer::Name(widget);
    widget->installEventFilter(toolTipNamer_.get());
  }
}

QObject* ControlTable::Find(const QString& name, int index) const {
  for (const ControlEntry& entry : entries_) {
    // Names match regardless of case and indexes exactly; the first match wins, and a deleted
    // control reads null through QPointer.
    if (entry.index == index && entry.name.compare(name, Qt::CaseInsensitive) == 0) {
      return entry.control;
    }
  }
  return nullptr;
}

}  // namespace platform
