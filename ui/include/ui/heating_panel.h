#pragma once
// Frame "Chauffe" (heating scroll bar HScroll11, its percentage Indice, the
// On/Off button PB_Chauffe) and frame "Etalonnage de la Chauffe" (Frame8:
// calibration scroll bar HScroll2 with Text5, the buttons Command4(0..3),
// the mode label Label42, the timer field Text11 and the input indicator
// Led_Entré(6)). The calibration heating and the input watch are the
// machine's loops (machine/heating.h), run inside the clicks of Command4.
#include <QWidget>
#include <array>

#include "config/record.h"
#include "machine/context.h"
#include "machine/heating.h"
#include "platform/control_table.h"
#include "platform/image_list.h"
#include "platform/onoff_button.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ui {

class HeatingPanel : public QWidget, public machine::HeatingControls {
  Q_OBJECT
 public:
  HeatingPanel(config::Configuration& record, machine::MachineContext& machine,
               const platform::ImageList& images, platform::ControlTable& controls,
               QWidget* parent = nullptr);

  // Activation: the calibration scroll bar takes the heating scroll bar's
  // maximum and position, Text5 its percentage.
  void AlignCalibration();
  // Led_Entré(6) shows picture 1..3 of the image list.
  void ShowInputImage(int picture);
  int inputImage() const { return inputImage_; }

  QScrollBar* heating() const { return hscroll11_; }
  QScrollBar* calibration() const { return hscroll2_; }
  QLineEdit* indice() const { return indice_; }
  QLineEdit* text5() const { return text5_; }
  platform::OnOffButton* onOff() const { return onOff_; }
  QPushButton* command4(int index) const { return command4_[static_cast<std::size_t>(index)]; }

  QLabel* label42() const { return label42_; }
  QLineEdit* text11() const { return text11_; }

  // Command4(0): the calibration heating, until it is stopped.
  void StartCalibrationHeating();
  // Command4(1): the calibration heating stops (also the STOP button's
  // heating action).
  void StopCalibrationHeating();
  // Command4(2) and Command4(3): the watch of the card's inputs.
  void StartInputWatch();
  void StopInputWatch();

  // machine::HeatingControls
  bool Command4Visible(int index) const override;
  void FollowCalibration() override;
  int HeatingPercentage() const override;
  void SetLabel42(const std::string& text) override;
  void SetText11(const std::string& text) override;

 private:
  void OnHeatingChanged();
  void OnCalibrationChanged();

  config::Configuration& record_;
  machine::MachineContext& machine_;
  const platform::ImageList& images_;
  QGroupBox* chauffe_ = nullptr;
  QScrollBar* hscroll11_ = nullptr;
  QLineEdit* indice_ = nullptr;
  platform::OnOffButton* onOff_ = nullptr;
  QScrollBar* hscroll2_ = nullptr;
  QLineEdit* text5_ = nullptr;
  std::array<QPushButton*, 4> command4_{};
  QLabel* label42_ = nullptr;
  QLineEdit* text11_ = nullptr;
  QLabel* ledEntree_ = nullptr;
  int inputImage_ = 0;
};

}  // namespace ui
