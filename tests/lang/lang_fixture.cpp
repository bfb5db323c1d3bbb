#include "lang_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/component.h"
#include "platform/control_properties.h"
#include "vk_test/utility_store.h"

namespace lang_test {

// The unique_ptr owns the window; the menu, the layout and the widgets laid out in it are its
// children and go with it.
DesignedWindow::DesignedWindow(const char* name) : window(std::make_unique<QWidget>()) {
  window->setObjectName(name);
  window->setWindowTitle("Configuration");
  auto* layout = new QVBoxLayout(window.get());
  auto* menu = new QMenu("&Langues", window.get());
  for (int index = 0; index < 3; ++index) {
    static constexpr const char* kLanguages[] = {"&Francais", "&Anglais", "&Espagnol"};
    // All three actions share the name IM_LANGUAGE and differ only in index, the index that
    // IM_LANGUAGE_Click receives.
    controls.Add(menu->addAction(kLanguages[index]), "IM_LANGUAGE", index);
  }
  auto* label = new QLabel("Moteur Y2");
  controls.Add(label, "Label3");
  auto* frame = new QGroupBox("Etalonnage de la Chauffe");
  controls.Add(frame, "Frame8");
  auto* swap = new QPushButton("Swap");
  // Only Command5 has a tip, so tip translation can be checked against a control that has one and
  // Label3 against one that has none.
  swap->setToolTip("Échanger");
  controls.Add(swap, "Command5");
  auto* steps = new QLineEdit;
  controls.Add(steps, "Text1");
  auto* distance = new QLineEdit("10");
  controls.Add(distance, "Text12");
  for (QWidget* widget : std::initializer_list<QWidget*>{label, frame, swap, steps, distance}) {
    layout->addWidget(widget);
  }
}

// An index of -1 finds a control registered without an index.
QString DesignedWindow::Caption(const char* name, int index) const {
  return platform::ReadControlProperty(controls.Find(name, index),
                                       platform::ControlProperty::Caption)
      .value_or("<none>");
}

QString DesignedWindow::ToolTip(const char* name, int index) const {
  return platform::ReadControlProperty(controls.Find(name, index),
                                       platform::ControlProperty::ToolTipText)
      .value_or("<none>");
}

QString DesignedWindow::Text(const char* name, int index) const {
  return platform::ReadControlProperty(controls.Find(name, index), platform::ControlProperty::Text)
      .value_or("<none>");
}

LangTest::LangTest() {
  // Runs before the object is created by its ProgID; the member store path is already in force,
  // since members are built before the constructor body.
  vk_test::RegisterBuiltUtility();
  bits = platform::com::CreateObject(vk_test::kUtilityProgId);
}

}  // namespace lang_test
