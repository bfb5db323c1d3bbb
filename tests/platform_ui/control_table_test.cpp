// The control table: window names, array indexes, lookup, and the names
// screen readers speak.
#include "platform/control_table.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

namespace {

// The name Qt's accessibility layer gives the widget, or an empty string when no accessible
// interface exists.
QString SpokenName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// An entry added without an index gets no vkIndex property. Array elements share one objectName
// and differ only by vkIndex.
TEST(ControlTable, NamesTheControlsAndFindsThemByNameAndIndex) {
  QWidget window;
  platform::ControlTable table;
  auto* single = new QLabel("Moteur Y2", &window);
  auto* first = new QPushButton("Chauffe", &window);
  auto* second = new QPushButton("Arrêt Chauffe", &window);
  table.Add(single, "Label3");
  table.Add(first, "Command4", 0);
  table.Add(second, "Command4", 1);

  EXPECT_EQ(single->objectName(), "Label3");
  EXPECT_FALSE(single->property("vkIndex").isValid());
  EXPECT_EQ(second->objectName(), "Command4");
  EXPECT_EQ(second->property("vkIndex").toInt(), 1);
  EXPECT_EQ(table.Find("label3"), single);  // names match whatever their case
  EXPECT_EQ(table.Find("Command4", 1), second);
  // A single control asked for with an index is not found either.
  EXPECT_EQ(table.Find("Command4"), nullptr);  // an array has no element without index
  EXPECT_EQ(table.Find("Label3", 0), nullptr);
  ASSERT_EQ(table.entries().size(), 3u);
  EXPECT_EQ(table.entries()[1].control, first);  // in the order added
}

struct NameRow {
  const char* name;
  std::function<QWidget*(QWidget* parent)> make;
  QString spoken;       // once added, with the tip "Avancer X1"
  QString spokenLater;  // after the tip became "X1 forward"
};

// Lets gtest print a failing row by its name.
void PrintTo(const NameRow& row, std::ostream* os) { *os << row.name; }

class SpokenNames : public ::testing::TestWithParam<NameRow> {};

// The tip is set before Add and changed after it, so spokenLater shows that the spoken name
// follows the current tooltip rather than a value captured at Add.
TEST_P(SpokenNames, CaptionOrElseToolTip) {
  const NameRow& row = GetParam();
  QWidget window;
  platform::ControlTable table;
  QWidget* control = row.make(&window);
  control->setToolTip("Avancer X1");
  table.Add(control, "Control");
  EXPECT_EQ(SpokenName(control), row.spoken);
  control->setToolTip("X1 forward");  // a translation, for instance
  EXPECT_EQ(SpokenName(control), row.spokenLater);
}

// Controls without a caption speak their tooltip. Captioned ones speak the caption with its '&'
// mnemonic removed and ignore the tooltip.
const NameRow kNameRows[] = {
    {"ArrowButton",
     [](QWidget* p) {
       auto* arrow = new QToolButton(p);
       arrow->setArrowType(Qt::RightArrow);
       return arrow;
     },
     "Avancer X1", "X1 forward"},
    {"TextBox", [](QWidget* p) { return new QLineEdit("10", p); }, "Avancer X1", "X1 forward"},
    {"ScrollBar", [](QWidget* p) { return new QScrollBar(p); }, "Avancer X1", "X1 forward"},
    {"LabelWithoutCaption", [](QWidget* p) { return new QLabel(p); }, "Avancer X1", "X1 forward"},
    {"ButtonSpeaksItsCaption", [](QWidget* p) { return new QPushButton("&tester", p); }, "tester",
     "tester"},
    {"CheckBoxSpeaksItsCaption", [](QWidget* p) { return new QCheckBox("Guillotine", p); },
     "Guillotine", "Guillotine"},
};

INSTANTIATE_TEST_SUITE_P(Rows, SpokenNames, ::testing::ValuesIn(kNameRows),
                         [](const auto& info) { return info.param.name; });

// A caption changed after Add is spoken as it now reads, without the '&'.
TEST(SpokenNames, ACaptionChangedLaterIsSpokenAsShown) {
  QWidget window;
  platform::ControlTable table;
  auto* button = new QPushButton("&tester", &window);
  table.Add(button, "Command3", 2);
  button->setText("&Test");
  EXPECT_EQ(SpokenName(button), "Test");
}

TEST(SpokenNames, MenuIsSpokenByItsTitleWithoutTheMnemonic) {
  QWidget window;
  platform::ControlTable table;
  auto* menu = new QMenu("&Aide", &window);
  table.Add(menu, "MN_HLP");
  EXPECT_EQ(SpokenName(menu), "Aide");
  // "&&" stands for a literal ampersand, so the spoken title is "Help & Info".
  menu->setTitle("&Help && Info");
  EXPECT_EQ(SpokenName(menu), "Help & Info");
}

}  // namespace
