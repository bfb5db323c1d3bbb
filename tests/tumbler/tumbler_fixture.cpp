/*
 * Builds each hosted control through its class factory, sets the recording site on it, parents its
 * widget on a 300 by 80 form that is shown, and then finds the text field and the two arrow
 * pictures by object name. Set and Get go through the object's own property calls. The test
 * fixture puts a decimal comma in force for the test's lifetime and resets the separator in its
 * destructor.
 */
#include "tumbler_fixture.h"

#include "platform/dispatch.h"
#include "platform/hosted_control.h"
#include "platform/numtext.h"
#include "tumbler/tumbler_class.h"

namespace tumbler_test {

TumblerTest::TumblerTest() { platform::SetDecimalSeparator(','); }

TumblerTest::~TumblerTest() { platform::ResetDecimalSeparator(); }

HostedTumbler::HostedTumbler() {
  object = tumbler::CreateTumbler();
  control = platform::com::AsControl(object);
  // The site goes in before the widget is shown, so events raised from then on reach the recording
  // site.
  control->SetSite(&site);
  widget = platform::WidgetOf(object);
  widget->setParent(&form);
  form.resize(300, 80);
  form.show();
  widget->show();
  txtValue = widget->findChild<QLineEdit*>(QStringLiteral("TxtValue"));
  imgUp = widget->findChild<QLabel*>(QStringLiteral("ImgUp"));
  imgDown = widget->findChild<QLabel*>(QStringLiteral("ImgDown"));
}

// The control lets go of the site before the members, the site among them, are destroyed.
HostedTumbler::~HostedTumbler() { control->SetSite(nullptr); }

void HostedTumbler::Set(const char* property, const platform::Variant& value) {
  platform::SetProperty(*object, property, value);
}

platform::Variant HostedTumbler::Get(const char* property) {
  return platform::GetProperty(*object, property);
}

}  // namespace tumbler_test
