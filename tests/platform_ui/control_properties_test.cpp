// Caption, Text and ToolTipText on the Qt classes that stand for the
// classic controls, checked against what Qt itself shows.
#include "platform/control_properties.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace {

using platform::ControlProperty;

// Only the second tab gets a tooltip, so tests reach that page through widget(1) and compare
// against its text and tip.
QTabWidget* TwoTabs(QWidget* parent) {
  auto* tabs = new QTabWidget(parent);
  tabs->addTab(new QWidget, QStringLiteral("Connexions"));
  tabs->addTab(new QWidget, QStringLiteral("Carte / Table"));
  tabs->setTabToolTip(1, QStringLiteral("Vue 3D"));
  return tabs;
}

// Builds a combo box whose current text starts as its first item, "AR". Whether it is editable
// decides if any other text is accepted.
QComboBox* List(bool editable, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setEditable(editable);
  list->addItems({"AR", "AV"});
  return list;
}

// One property case: what is read before writing, what the write returns, and what Qt then shows.
struct PropertyRow {
  const char* name;
  std::function<QObject*(QWidget* parent)> make;
  ControlProperty property;
  // A nullopt here is also what ReadControlProperty must return.
  std::optional<QString> before;  // nullopt: the control lacks the property
  QString value;                  // the value set
  bool accepted = false;
  // What Qt shows afterwards, read from the Qt class itself.
  std::function<QString(QObject*)> shown;
  QString expected;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const PropertyRow& row, std::ostream* os) { *os << row.name; }

class ControlProperties : public ::testing::TestWithParam<PropertyRow> {};

// The final check reads through the Qt class, not ReadControlProperty, so a mistake shared by the
// read and write paths cannot hide itself.
TEST_P(ControlProperties, ReadAndSetAsQtShowsThem) {
  const PropertyRow& row = GetParam();
  QWidget parent;
  QObject* control = row.make(&parent);
  EXPECT_EQ(platform::ReadControlProperty(control, row.property), row.before);
  EXPECT_EQ(platform::WriteControlProperty(control, row.property, row.value), row.accepted);
  EXPECT_EQ(row.shown(control), row.expected);
}

// Unchecked cast; each row's `shown` must cast to the class its `make` built.
template <class T>
T* As(QObject* o) {
  return static_cast<T*>(o);
}

// Labels turn both "\r\n" and a lone "\r" into "\n". A refused write must leave Qt's value as it
// was. A QAction with no tip set reports its text without the '&' as its toolTip, hence
// "Francais".
const PropertyRow kRows[] = {
    {"ButtonCaption", [](QWidget* p) { return new QPushButton("&tester", p); },
     ControlProperty::Caption, "&tester", "&Test", true,
     [](QObject* o) { return As<QPushButton>(o)->text(); }, "&Test"},
    {"LabelCaptionWithWindowsLineBreak", [](QWidget* p) { return new QLabel("Moteur Y2", p); },
     ControlProperty::Caption, "Moteur Y2", "Motor\r\nY2", true,
     [](QObject* o) { return As<QLabel>(o)->text(); }, "Motor\nY2"},
    {"LoneCarriageReturnBreaksTheLine", [](QWidget* p) { return new QLabel("a", p); },
     ControlProperty::Caption, "a", "b\rc", true, [](QObject* o) { return As<QLabel>(o)->text(); },
     "b\nc"},
    {"PictureHasNoCaption",
     [](QWidget* p) {
       // A label showing a pixmap counts as a picture: it has no Caption, so the read is nullopt,
       // the write is refused, and the text stays empty.
       auto* picture = new QLabel(p);
       QPixmap pixmap(4, 4);
       pixmap.fill(Qt::red);
       picture->setPixmap(pixmap);
       return picture;
     },
     ControlProperty::Caption, std::nullopt, "Logo", false,
     [](QObject* o) { return As<QLabel>(o)->text(); }, ""},
    {"FrameCaptionIsItsTitle", [](QWidget* p) { return new QGroupBox("Vue", p); },
     ControlProperty::Caption, "Vue", "View", true,
     [](QObject* o) { return As<QGroupBox>(o)->title(); }, "View"},
    {"MenuCaptionIsItsTitle", [](QWidget* p) { return new QMenu("&Aide", p); },
     ControlProperty::Caption, "&Aide", "&Help", true,
     [](QObject* o) { return As<QMenu>(o)->title(); }, "&Help"},
    {"MenuHasNoToolTip", [](QWidget* p) { return new QMenu("&Aide", p); },
     ControlProperty::ToolTipText, std::nullopt, "tip", false,
     [](QObject* o) { return As<QMenu>(o)->toolTip(); }, ""},
    {"MenuEntryCaption", [](QWidget* p) { return new QAction("&Francais", p); },
     ControlProperty::Caption, "&Francais", "&French", true,
     [](QObject* o) { return As<QAction>(o)->text(); }, "&French"},
    {"MenuEntryHasNoToolTip", [](QWidget* p) { return new QAction("&Francais", p); },
     ControlProperty::ToolTipText, std::nullopt, "tip", false,
     [](QObject* o) { return As<QAction>(o)->toolTip(); }, "Francais"},
    {"SeparatorHasNoCaption",
     [](QWidget* p) {
       // A separator action has no Caption, so its text stays empty after the refused write.
       auto* separator = new QAction(p);
       separator->setSeparator(true);
       return separator;
     },
     ControlProperty::Caption, std::nullopt, "-", false,
     [](QObject* o) { return As<QAction>(o)->text(); }, ""},
    {"TextBoxText", [](QWidget* p) { return new QLineEdit("10", p); }, ControlProperty::Text, "10",
     "20", true, [](QObject* o) { return As<QLineEdit>(o)->text(); }, "20"},
    {"TextBoxHasNoCaption", [](QWidget* p) { return new QLineEdit("10", p); },
     ControlProperty::Caption, std::nullopt, "x", false,
     [](QObject* o) { return As<QLineEdit>(o)->text(); }, "10"},
    {"EditableListTakesAnyText", [](QWidget* p) { return List(true, p); }, ControlProperty::Text,
     "AR", "7", true, [](QObject* o) { return As<QComboBox>(o)->currentText(); }, "7"},
    {"FixedListTakesAnItem", [](QWidget* p) { return List(false, p); }, ControlProperty::Text, "AR",
     "AV", true, [](QObject* o) { return As<QComboBox>(o)->currentText(); }, "AV"},
    {"FixedListRefusesAnotherText", [](QWidget* p) { return List(false, p); },
     ControlProperty::Text, "AR", "XX", false,
     [](QObject* o) { return As<QComboBox>(o)->currentText(); }, "AR"},
    {"ScrollBarToolTip", [](QWidget* p) { return new QScrollBar(p); }, ControlProperty::ToolTipText,
     "", "Speed", true, [](QObject* o) { return As<QScrollBar>(o)->toolTip(); }, "Speed"},
    {"TabPageCaptionIsItsTabText", [](QWidget* p) { return TwoTabs(p)->widget(1); },
     ControlProperty::Caption, "Carte / Table", "Card / Machine", true,
     [](QObject* o) {
       // A tab page's parent is the tab widget's internal stack, so the QTabWidget is two levels
       // up.
       auto* page = As<QWidget>(o);
       auto* tabs = static_cast<QTabWidget*>(page->parentWidget()->parentWidget());
       return tabs->tabText(tabs->indexOf(page));
     },
     "Card / Machine"},
    {"TabPageToolTipIsItsTabTip", [](QWidget* p) { return TwoTabs(p)->widget(1); },
     ControlProperty::ToolTipText, "Vue 3D", "3D view", true,
     [](QObject* o) {
       // The tip belongs to the tab, not the page. Joining with "|" shows that the page's own
       // toolTip stays empty, giving "3D view|".
       auto* page = As<QWidget>(o);
       auto* tabs = static_cast<QTabWidget*>(page->parentWidget()->parentWidget());
       return tabs->tabToolTip(tabs->indexOf(page)) + "|" + page->toolTip();
     },
     "3D view|"},
};

// gtest uses the row name as the test name suffix, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ControlProperties, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
