#pragma once
// Spin controls made by their class factory and hosted as a container
// would, under a manual clock, with a decimal-comma locale.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "platform/control.h"
#include "platform/manual_clock.h"
#include "vk_test/recording_site.h"

namespace tumbler_test {

// One control made by its class factory, placed on its own form and hosted
// on a recording site.
class HostedTumbler {
 public:
  HostedTumbler();
  ~HostedTumbler();
  HostedTumbler(const HostedTumbler&) = delete;
  HostedTumbler& operator=(const HostedTumbler&) = delete;

  void Set(const char* property, const platform::Variant& value);
  platform::Variant Get(const char* property);
  std::string Shown() const { return txtValue->text().toStdString(); }
  QString TagOf(const QLabel* image) const { return image->property("Tag").toString(); }

  QWidget form;
  vk_test::RecordingSite site;
  platform::Object object;
  platform::com::ControlObject* control = nullptr;
  QWidget* widget = nullptr;
  QLineEdit* txtValue = nullptr;
  QLabel* imgUp = nullptr;
  QLabel* imgDown = nullptr;
};

struct ManualTime {
  platform::ManualClock clock;
};

// The clock comes first: the control's timers run on it.
class TumblerTest : public ::testing::Test, public ManualTime, public HostedTumbler {
 protected:
  TumblerTest();
  ~TumblerTest() override;
};

}  // namespace tumbler_test
