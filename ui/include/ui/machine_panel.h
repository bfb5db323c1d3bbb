#pragma once
// Machine characteristics: the dimension fields Text7 (width), Text6
// (length), Text8 (height), numeric fields of the NUMBOX control class kept
// with the window (Maximum 1500, Minimum 30, Pas 10, Enabled); the motor side
// Combo3, the wings Option6/Option7 and the end stops Option8(0..1).
// Every change of a dimension field is tidied and stored, and with the motor
// side it rebuilds the 3D model through the given callback.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "config/record.h"
#include "platform/control_table.h"
#include "platform/property_bag.h"
#include "platform/variant.h"
#include "ui/machine_dimensions.h"

class QComboBox;
class QRadioButton;

namespace ui {

class MachinePanel : public QWidget {
  Q_OBJECT
 public:
  MachinePanel(config::Configuration& record, platform::ControlTable& controls,
               std::function<void()> carteMachine, QWidget* parent = nullptr);
  ~MachinePanel() override;

  // False when the numeric field class could not be created by name: the
  // window cannot run without its dimension fields.
  bool HasDimensionFields() const;
  // The field's control object (null when it could not be created).
  const platform::Object& DimensionControl(DimensionField field) const;

  // Text7 <- Largeur, Text6 <- Longueur, Text8 <- Hauteur, each tidied and
  // stored back as a change would.
  void ShowDimensions();
  void ShowMotorSide();
  void ShowWings();
  void ShowEndStops();

 private:
  class FieldSite;

  void ShowDimension(DimensionField field, const std::string& text);
  void TidyAndStore(DimensionField field);
  std::string TextOf(DimensionField field) const;

  config::Configuration& record_;
  std::function<void()> carteMachine_;
  // Indexed by DimensionField: Text7, Text6, Text8.
  std::array<platform::Object, 3> fields_;
  std::array<std::unique_ptr<FieldSite>, 3> sites_;
  QComboBox* motorSide_ = nullptr;
  QRadioButton* wingsLeftRight_ = nullptr;  // Option6 "G/D"
  QRadioButton* wingsRightLeft_ = nullptr;  // Option7 "D/G"
  QRadioButton* endStopsOn_ = nullptr;      // Option8(0)
  QRadioButton* endStopsOff_ = nullptr;     // Option8(1)
};

// The dimension fields' properties as the window keeps them.
platform::PropertyBag DimensionFieldDesign();

}  // namespace ui
