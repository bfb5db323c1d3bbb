/*
 * Reads and writes the Caption, Text and ToolTipText of Qt controls by testing the object's class
 * in a fixed order and using the matching Qt property. A tab page is recognised through its tab
 * widget and uses its tab's text or tip. Writes first turn CR LF and lone CR into line feeds. A
 * null control reads nullopt and fails to write.
 */
#include "platform/control_properties.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

namespace platform {
namespace {

// The tab widget whose page this is (pages sit in the tab widget's stack).
QTabWidget* TabsOfPage(const QObject* control) {
  // A page's parent is the tab widget's internal stack, so the tab widget is the grandparent;
  // indexOf then rejects any other widget that merely sits two levels under a tab widget.
  const auto* page = qobject_cast<const QWidget*>(control);
  if (page == nullptr || page->parentWidget() == nullptr) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
  return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

int TabIndexOf(const QTabWidget* tabs, const QObject* page) {
  return tabs->indexOf(static_cast<const QWidget*>(page));
}

bool IsPicture(const QLabel* label) { return !label->pixmap().isNull(); }

std::optional<QString> Caption(const QObject* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    // A label showing a pixmap has no caption, so translation leaves it alone and HasCaption sees
    // none.
    if (IsPicture(label)) return std::nullopt;
    return label->text();
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
  if (const auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
  if (const auto* entry = qobject_cast<const QAction*>(control)) {
    if (entry->isSeparator()) return std::nullopt;
    return entry->text();
  }
  // Tested last, so a page that is itself a button or label reads its own text rather than its
  // tab's.
  if (const QTabWidget* tabs = TabsOfPage(control)) return tabs->tabText(TabIndexOf(tabs, control));
  return std::nullopt;
}

bool SetCaption(QObject* control, const QString& value) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(control); label && !IsPicture(label)) {
    label->setText(value);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    frame->setTitle(value);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(value);
  } else if (auto* entry = qobject_cast<QAction*>(control); entry && !entry->isSeparator()) {
    entry->setText(value);
  } else if (QTabWidget* tabs = TabsOfPage(control)) {
    tabs->setTabText(TabIndexOf(tabs, control), value);
  } else {
    return false;
  }
  return true;
}

std::optional<QString> Text(const QObject* control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  return std::nullopt;
}

bool SetText(QObject* control, const QString& value) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(value);
    return true;
  }
  auto* list = qobject_cast<QComboBox*>(control);
  if (list == nullptr) return false;
  // An editable list takes any text. A fixed list only selects an existing item, where findText
  // matches exactly and case-sensitively by default; otherwise it fails and leaves the choice
  // unchanged.
  if (list->isEditable()) {
    list->setEditText(value);
    return true;
  }
  const int item = list->findText(value);
  if (item < 0) return false;
  list->setCurrentIndex(item);
  return true;
}

std::optional<QString> ToolTip(const QObject* control) {
  if (const QTabWidget* tabs = TabsOfPage(control)) {
    return tabs->tabToolTip(TabIndexOf(tabs, control));
  }
  // Menus are widgets too, but they are given no tool tip property.
  if (qobject_cast<const QMenu*>(control) != nullptr) return std::nullopt;
  if (const auto* widget = qobject_cast<const QWidget*>(control)) return widget->toolTip();
  return std::nullopt;
}

bool SetToolTip(QObject* control, const QString& value) {
  if (QTabWidget* tabs = TabsOfPage(control)) {
    tabs->setTabToolTip(TabIndexOf(tabs, control), value);
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(control);
  if (widget == nullptr || qobject_cast<QMenu*>(control) != nullptr) return false;
  widget->setToolTip(value);
  return true;
}

QString WithLineFeeds(QString text) {
  // CR LF is replaced first; otherwise each CR would become a line feed of its own, and "a\r\nb"
  // would read "a\n\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

const char* PropertyName(ControlProperty property) {
  switch (property) {
    case ControlProperty::Caption:
      return "Caption";
    case ControlProperty::Text:
      return "Text";
    case ControlProperty::ToolTipText:
      return "ToolTipText";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

std::optional<QString> ReadControlProperty(const QObject* control, ControlProperty property) {
  if (control == nullptr) return std::nullopt;
  switch (property) {
    case ControlProperty::Caption:
      return Caption(control);
    case ControlProperty::Text:
      return Text(control);
    case ControlProperty::ToolTipText:
      return ToolTip(control);
  }
  return std::nullopt;
}

bool WriteControlProperty(QObject* control, ControlProperty property, const QString& value) {
  if (control == nullptr) return false;
  const QString text = WithLineFeeds(value);
  switch (property) {
    case ControlProperty::Caption:
      return SetCaption(control, text);
    case ControlProperty::Text:
      return SetText(control, text);
    case ControlProperty::ToolTipText:
      return SetToolTip(control, text);
  }
  return false;
}

}  // namespace platform
