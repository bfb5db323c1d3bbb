// The three windows in the three shipped languages: every text of a file is
// shown, French brings every designed text back, nothing is cut, every
// control has a name screen readers speak, and the numbered messages follow.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <set>

#include "lang/frm_hlp.h"
#include "language_file.h"
#include "platform/control_properties.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

using platform::ControlProperty;

// These are the three properties a language file can set on a control.
constexpr ControlProperty kProperties[] = {ControlProperty::Caption, ControlProperty::Text,
                                           ControlProperty::ToolTipText};

// Every property a window's controls have, by its key in a language file.
using Texts = std::map<std::string, QString>;

// For each control in the table, every property in kProperties that ReadControlProperty returns is
// stored under KeyOf's key. Two snapshots of the same table therefore hold the same keys, and they
// differ only where a text changed.
Texts TextsOf(const platform::ControlTable& controls) {
  Texts texts;
  for (const platform::ControlEntry& entry : controls.entries()) {
    for (const ControlProperty property : kProperties) {
      if (const auto value = platform::ReadControlProperty(entry.control, property)) {
        texts[lang::KeyOf(entry, property)] = *value;
      }
    }
  }
  return texts;
}

QString SpokenName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  // Without an accessible interface the name is empty, so the control counts as unspoken.
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

class LanguageTest : public WindowTest {
 protected:
  // Every test of this fixture runs with the build's program folder.
  LanguageTest() { programDir = VK_PROGRAM_DIR; }

  machine::TEST_Avance& TestWindow() { return app->jauge->Window(); }
  std::unique_ptr<lang::FrmHlp> About() {
    return std::make_unique<lang::FrmHlp>(app->languages, *app->desktop, window.get());
  }
  void Choose(int index) {
    // Index 0, 1 and 2 follow kLanguageFiles: French, English, Spanish. The same order indexes the
    // parameter names and the spoken names below.
    window->menus().IM_LANGUAGE[static_cast<std::size_t>(index)]->trigger();
  }
};

TEST_F(LanguageTest, FrenchFileHoldsExactlyTheDesignedTexts) {
  Prepare(DefaultIni());
  // These snapshots are taken after Prepare and before Show, so they hold the designed texts
  // before any language file is applied.
  const Texts designedConfig = TextsOf(window->controls());
  const Texts designedTest = TextsOf(TestWindow().controls());
  const Texts designedAbout = TextsOf(About()->controls());
  Show();  // the activation applies Francais.lng
  ASSERT_EQ(app->languages.Fichier_Langue().filename(), "Francais.lng");

  const Texts config = TextsOf(window->controls());
  const Texts test = TextsOf(TestWindow().controls());
  const Texts about = TextsOf(About()->controls());
  for (const auto& [designed, shown] :
       {std::pair{&designedConfig, &config}, std::pair{&designedTest, &test},
        std::pair{&designedAbout, &about}}) {
    for (const auto& [key, text] : *designed) {
      // Empty designed texts are the program's to fill (the speed label, the boxes).
      if (text.isEmpty() || key.find("_Text") != std::string::npos) continue;
      // at throws if the shown snapshot lacks the key, which fails the test.
      EXPECT_EQ(shown->at(key), text) << key;
    }
  }
  EXPECT_EQ(TestWindow().windowTitle(), "Jauge");
}

// Every label, frame, button, box, list and scroll bar of the three windows
// is in its window's table, unless it is a part of a control that is (the
// edit box of a list, the panels of the status bar, Qt's own tab and menu
// bar buttons).
TEST_F(LanguageTest, EveryControlOfTheWindowsIsInItsTable) {
  Prepare(DefaultIni());
  const auto about = About();
  for (const auto& [shown, controls] :
       {std::pair<QWidget*, const platform::ControlTable*>{window.get(), &window->controls()},
        {&TestWindow(), &TestWindow().controls()},
        {about.get(), &about->controls()}}) {
    // These are the controls in this window's table.
    std::set<const QObject*> listed;
    for (const platform::ControlEntry& entry : controls->entries()) listed.insert(entry.control);
    // Group boxes, tab widgets and a listed "Onglet" only hold other controls. A widget inside one
    // of them must therefore be listed itself.
    const auto isContainer = [&](const QObject* o) {
      return qobject_cast<const QGroupBox*>(o) || qobject_cast<const QTabWidget*>(o) ||
             (listed.count(o) && o->objectName() == QLatin1String("Onglet"));
    };
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                           qobject_cast<QAbstractButton*>(widget) ||
                           qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                           qobject_cast<QScrollBar*>(widget);
      // Non-control widgets, listed widgets and widgets whose top-level window is another window
      // are skipped.
      if (!control || listed.count(widget) || widget->window() != shown) continue;
      bool part = false;
      // The walk goes up the parents as far as the window. A tab bar, a menu bar or a listed
      // control that is not a container makes the widget a part. For example, the edit box inside
      // a listed QComboBox is a part, while a label inside a listed group box is not.
      for (const QObject* up = widget->parent(); up != nullptr && up != shown; up = up->parent()) {
        if (qobject_cast<const QTabBar*>(up) || qobject_cast<const QMenuBar*>(up) ||
            (listed.count(up) && !isContainer(up))) {
          part = true;
          break;
        }
      }
      EXPECT_TRUE(part) << widget->metaObject()->className() << " \""
                        << (qobject_cast<QLabel*>(widget)
                                ? qobject_cast<QLabel*>(widget)->text().toStdString()
                                : widget->objectName().toStdString())
                        << "\" in " << shown->objectName().toStdString() << " is not in its table";
    }
  }
}

class EachLanguage : public LanguageTest, public ::testing::WithParamInterface<int> {
 protected:
  // The parameter indexes kLanguageFiles.
  const char* FileName() const { return kLanguageFiles[GetParam()]; }
};

TEST_P(EachLanguage, EveryTextOfTheFileIsShownThenFrenchRestoresTheWindows) {
  Start();
  // Start applies French at activation, so these snapshots are the French texts to compare against
  // at the end.
  const Texts frenchConfig = TextsOf(window->controls());
  const Texts frenchTest = TextsOf(TestWindow().controls());
  const QString frenchTestTitle = TestWindow().windowTitle();

  Choose(GetParam());
  const LanguageFile file = ReadLanguageFile(ShippedLanguageFile(FileName()));
  // The about window is made after the choice, so it is checked as a new window under the chosen
  // language.
  const auto about = About();
  const std::map<std::string, std::pair<QWidget*, const platform::ControlTable*>> windows = {
      {"FrmConfig", {window.get(), &window->controls()}},
      {"TEST_Avance", {&TestWindow(), &TestWindow().controls()}},
      {"FrmHlp", {about.get(), &about->controls()}}};
  for (const auto& [name, shown] : windows) {
    const Texts texts = TextsOf(*shown.second);
    ASSERT_TRUE(file.sections.count(name)) << name;
    for (const LanguageEntry& entry : file.sections.at(name)) {
      const QString value = QString::fromStdString(entry.value);
      // The Caption entry is checked against the window title, not against a control.
      if (entry.key == "Caption") {
        EXPECT_EQ(shown.first->windowTitle(), value) << name;
      } else {
        // If a file key has no matching property, the test stops, because at would throw on the
        // next line.
        ASSERT_TRUE(texts.count(entry.key)) << name << " " << entry.key;
        EXPECT_EQ(texts.at(entry.key), value) << name << " " << entry.key;
      }
    }
  }

  // Going back to French must give back the first snapshots exactly. The about window is not
  // compared, since it was built under the other language.
  Choose(0);
  EXPECT_EQ(TextsOf(window->controls()), frenchConfig);
  EXPECT_EQ(TextsOf(TestWindow().controls()), frenchTest);
  EXPECT_EQ(TestWindow().windowTitle(), frenchTestTitle);
}

TEST_P(EachLanguage, NothingIsCutAndTheWindowKeepsItsSize) {
  Start();
  Choose(GetParam());
  QApplication::processEvents();
  // The language change must leave the start-up size of 775x618 unchanged, and the minimum size
  // must still fit inside it.
  EXPECT_EQ(window->size(), QSize(775, 618));
  EXPECT_LE(window->minimumSizeHint().width(), 775);
  EXPECT_LE(window->minimumSizeHint().height(), 618);
  EXPECT_LE(window->menuBar()->sizeHint().width(), window->width());
  auto* tabs = Control<QTabWidget>("SSTab1");
  EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());

  TestWindow().show();
  const auto about = About();
  about->show();
  QApplication::processEvents();
  // Each tab is made current in turn, so the controls on its page become visible and get checked.
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
    for (const platform::ControlTable* controls :
         {&window->controls(), &TestWindow().controls(), &about->controls()}) {
      for (const platform::ControlEntry& entry : controls->entries()) {
        auto* widget = qobject_cast<QWidget*>(entry.control.data());
        const bool captioned = qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                               qobject_cast<QAbstractButton*>(widget);
        // Only visible labels, group boxes and buttons are checked. A width below the minimum size
        // hint means the caption is cut.
        if (!captioned || !widget->isVisible()) continue;
        EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
            << lang::KeyOf(entry, ControlProperty::Caption) << " in " << FileName();
      }
    }
  }
}

TEST_P(EachLanguage, ScreenReadersHearEveryControlInTheLanguage) {
  Start();
  Choose(GetParam());
  const auto about = About();
  for (const platform::ControlTable* controls :
       {&window->controls(), &TestWindow().controls(), &about->controls()}) {
    for (const platform::ControlEntry& entry : controls->entries()) {
      auto* widget = qobject_cast<QWidget*>(entry.control.data());
      // The tab bar speaks the names of the tabs and their pages.
      if (widget == nullptr || qobject_cast<QTabWidget*>(widget) ||
          entry.name == QLatin1String("Onglet")) {
        continue;
      }
      EXPECT_FALSE(SpokenName(widget).isEmpty())
          << entry.name.toStdString() << "(" << entry.index << ") in " << FileName();
    }
  }
  // The expected names are indexed by the parameter: French, English, Spanish.
  static constexpr const char* kForwardX1[] = {"Avancer X1", "X1 forward", "X1 adelante"};
  EXPECT_EQ(SpokenName(Control<QToolButton>("Command1", 1)), kForwardX1[GetParam()]);
}

TEST_P(EachLanguage, MenuEntryIsTheOnlyOneCheckedAndIsStored) {
  Start();
  Choose(GetParam());
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(window->menus().IM_LANGUAGE[static_cast<std::size_t>(index)]->isChecked(),
              index == GetParam())
        << index;
  }
  // IniValue gives "0", "1" or "2". The raw bytes must still hold the written form, a space after
  // '=' and a CRLF ending.
  EXPECT_EQ(IniValue(ini(), "Langue", "Langue"), std::to_string(GetParam()));
  EXPECT_NE(vk_test::ReadBytes(ini()).find("Langue= " + std::to_string(GetParam()) + "\r\n"),
            std::string::npos);
}

TEST_P(EachLanguage, OutOfRangePinIsToldInTheLanguage) {
  Start();
  Choose(GetParam());
  auto* list = Control<QComboBox>("Combo1", 0);
  // Entering 12 in the first pin list and emitting activated acts as if the user had chosen that
  // pin, which is out of range.
  list->setEditText("12");
  emit list->activated(list->currentIndex());
  ASSERT_FALSE(boxes->shown().empty());
  std::string expected;
  const LanguageFile file = ReadLanguageFile(ShippedLanguageFile(FileName()));
  for (const LanguageEntry& entry : file.sections.at("Messages")) {
    // If message 29 appears more than once, the last one wins. If it is missing, the expected text
    // stays empty.
    if (entry.key == "29") expected = entry.value;
  }
  EXPECT_EQ(boxes->shown()[0].text, expected);
}

std::string LanguageName(const ::testing::TestParamInfo<int>& info) {
  static constexpr const char* kNames[] = {"French", "English", "Spanish"};
  // These names are the test suffixes for parameters 0 to 2.
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Languages, EachLanguage, ::testing::Values(0, 1, 2), LanguageName);

TEST_F(LanguageTest, StoredLanguageIsAppliedAtStartUp) {
  Start(IniWith({{"Langue", "Langue", "2"}}));
  // The stored "2" comes back in the record with a leading space.
  EXPECT_EQ(app->record.Langue, " 2");
  EXPECT_EQ(Control<QGroupBox>("Frame8")->title(), "Calibración del hilo caliente");
  EXPECT_EQ(TestWindow().windowTitle(), "Posiciones");  // translated though never shown
  EXPECT_FALSE(TestWindow().isVisible());
}

}  // namespace
}  // namespace ui_test
