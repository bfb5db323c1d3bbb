#include "field_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "numfield/numfield_class.h"
#include "platform/dispatch.h"
#include "platform/hosted_control.h"
#include "platform/numtext.h"

namespace numfield_test {

FieldTest::FieldTest() { platform::SetDecimalSeparator(','); }

FieldTest::~FieldTest() { platform::ResetDecimalSeparator(); }

HostedField::HostedField() {
  object = numfield::CreateUserControl1();
  control = platform::com::AsControl(object);
  control->SetSite(&site);
  widget = platform::WidgetOf(object);
  widget->setParent(&container);
  container.resize(300, 60);
  container.show();
  widget->show();
  text1 = widget->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

HostedField::~HostedField() { control->SetSite(nullptr); }

void HostedField::Set(const char* property, const platform::Variant& value) {
  platform::SetProperty(*object, property, value);
}

platform::Variant HostedField::Get(const char* property) {
  return platform::GetProperty(*object, property);
}

std::string HostedField::Text() { return Get("Text").toString(); }

void HostedField::Type(const QString& keys, int caret) {
  if (caret < 0) {
    text1->selectAll();
  } else {
    text1->setCursorPosition(caret);
  }
  QTest::keyClicks(text1, keys);
}

void HostedField::Leave() {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(text1, &out);
}

QAbstractButton* HostedField::Button(int index) const {
  for (auto* button : widget->findChildren<QAbstractButton*>(QStringLiteral("Picture1"))) {
    if (button->property("vkIndex").toInt() == index) return button;
  }
  ADD_FAILURE() << "no Picture1(" << index << ")";
  return nullptr;
}

}  // namespace numfield_test
