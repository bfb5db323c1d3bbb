#pragma once
// Numeric fields made by their class factory and hosted as a container
// would, under a manual clock, with a decimal-comma locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <string>

#include "platform/control.h"
#include "platform/manual_clock.h"
#include "vk_test/recording_site.h"

namespace numfield_test {

// One field made by its class factory, placed on its own form and hosted on
// a recording site.
class HostedField {
 public:
  HostedField();
  ~HostedField();
  HostedField(const HostedField&) = delete;
  HostedField& operator=(const HostedField&) = delete;

  void Set(const char* property, const platform::Variant& value);
  platform::Variant Get(const char* property);
  std::string Text();
  // Types the keys with the caret at `caret` (-1: the whole text selected).
  void Type(const QString& keys, int caret = -1);
  // The focus leaves the text field, as when the user tabs away.
  void Leave();
  // Picture1(0) "+" or Picture1(1) "-".
  QAbstractButton* Button(int index) const;

  QWidget container;  // the form the field is placed on
  vk_test::RecordingSite site;
  platform::Object object;
  platform::com::ControlObject* control = nullptr;
  QWidget* widget = nullptr;
  QLineEdit* text1 = nullptr;
};

struct ManualTime {
  platform::ManualClock clock;
};

// The clock comes first: the field's timer runs on it.
class FieldTest : public ::testing::Test, public ManualTime, public HostedField {
 protected:
  FieldTest();
  ~FieldTest() override;
};

}  // namespace numfield_test
