#pragma once
// The demo window: the spin control in the middle, and around it what a
// person needs to try it: its value and the Change count as they happen,
// Min and Max, Enabled and Visible, and its About box.
#include <QWidget>

#include "platform/control.h"

class QLabel;

namespace vktumbler {

class TumblerDemo : public QWidget, private platform::com::ControlSite {
  Q_OBJECT
 public:
  // `tumbler` must be a TUMBLER control object.
  explicit TumblerDemo(platform::Object tumbler, QWidget* parent = nullptr);
  ~TumblerDemo() override;

 private:
  void OnEvent(std::int32_t dispid, std::string_view name) override;
  void ShowValue();

  platform::Object tumbler_;
  platform::com::ControlObject* control_ = nullptr;
  QLabel* value_ = nullptr;
  QLabel* changes_ = nullptr;
  int changeCount_ = 0;
};

}  // namespace vktumbler
