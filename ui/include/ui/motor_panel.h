#pragma once
// Motor characteristics: steps per turn Text1..Text4 (reach the record on
// save) and millimetres per step Text17, Text16, Text15, Text13 (reach it
// when the box is left, and on save).
#include <QWidget>
#include <array>
#include <string>

#include "config/record.h"
#include "platform/control_table.h"

class QLineEdit;

namespace ui {

class MotorPanel : public QWidget {
  Q_OBJECT
 public:
  MotorPanel(config::Configuration& record, platform::ControlTable& controls,
             QWidget* parent = nullptr);

  void ShowStepCounts();
  void ShowMillimetres();

  // In motor order X1, X2, Y1, Y2.
  config::PerMotor<std::string> stepCountTexts() const;
  config::PerMotor<std::string> millimetreTexts() const;

 private:
  void OnMillimetresLeft(int motor);

  config::Configuration& record_;
  config::PerMotor<QLineEdit*> stepCounts_{};   // Text1, Text2, Text3, Text4
  config::PerMotor<QLineEdit*> millimetres_{};  // Text17, Text16, Text15, Text13
};

}  // namespace ui
