#include "ui/machine_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/designed_controls.h"

namespace ui {
namespace {

constexpr int kMotorSideCount = 2;  // "AR", "AV"

QRadioButton* NewOption(const QString& caption, const QString& tip, QWidget* frame,
                        QHBoxLayout* layout) {
  auto* option = new QRadioButton(caption, frame);
  option->setToolTip(tip);
  layout->addWidget(option);
  return option;
}

}  // namespace

MachinePanel::MachinePanel(config::Configuration& record, platform::ControlTable& controls,
                           std::function<void()> carteMachine, QWidget* parent)
    : QWidget(parent), record_(record), carteMachine_(std::move(carteMachine)) {
  auto* frame =
      AddFrame(controls, "Frame6", QStringLiteral("Caractéristiques de la Machine"), this);
  auto* form = new QFormLayout(frame);
  const struct {
    const char* label;
    const char* caption;
    QLineEdit*& edit;
    const char* name;
    const char* tip;
  } kDimensions[] = {
      {"Label22", "Largeur Machine  (mm)", largeur_, "Text7",
       "Largeur entre les deux potences, en mm"},
      {"Label23", "Longueur Machine (mm)", longueur_, "Text6", "Course des chariots X, en mm"},
      {"Label24", "Hauteur Potences  (mm)", hauteur_, "Text8",
       "Hauteur des potences, course des chariots Y, en mm"},
  };
  for (const auto& dimension : kDimensions) {
    QLabel* label =
        AddLabel(controls, dimension.label, QString::fromLatin1(dimension.caption), frame);
    dimension.edit = new QLineEdit(frame);
    dimension.edit->setToolTip(QString::fromUtf8(dimension.tip));
    controls.Add(dimension.edit, QString::fromLatin1(dimension.name));
    form->addRow(label, dimension.edit);
  }
  QLabel* motors = AddLabel(controls, "Label25", QStringLiteral("Moteurs :"), frame);
  motorSide_ = new QComboBox(frame);
  motorSide_->addItems({"AR", "AV"});
  motorSide_->setToolTip(QStringLiteral("Moteurs X à l'arrière (AR) ou à l'avant (AV)"));
  controls.Add(motorSide_, QStringLiteral("Combo3"));
  form->addRow(motors, motorSide_);

  auto* options = new QHBoxLayout;
  auto* wings = AddFrame(controls, "Frame7", QStringLiteral("Ailes"), frame);
  auto* wingsLayout = new QHBoxLayout(wings);
  wingsLeftRight_ =
      NewOption(QStringLiteral("G/D"), QStringLiteral("Ailes découpées de gauche à droite"), wings,
                wingsLayout);
  controls.Add(wingsLeftRight_, QStringLiteral("Option6"));
  wingsRightLeft_ =
      NewOption(QStringLiteral("D/G"), QStringLiteral("Ailes découpées de droite à gauche"), wings,
                wingsLayout);
  controls.Add(wingsRightLeft_, QStringLiteral("Option7"));
  auto* endStops = AddFrame(controls, "Frame10", QStringLiteral("Butées"), frame);
  auto* endStopsLayout = new QHBoxLayout(endStops);
  endStopsOn_ =
      NewOption(QStringLiteral("On"), QStringLiteral("Arrêter aux butées de fin de course"),
                endStops, endStopsLayout);
  controls.Add(endStopsOn_, QStringLiteral("Option8"), 0);
  endStopsOff_ = NewOption(QStringLiteral("Off"), QStringLiteral("Pas de butées de fin de course"),
                           endStops, endStopsLayout);
  controls.Add(endStopsOff_, QStringLiteral("Option8"), 1);
  options->addWidget(wings);
  options->addWidget(endStops);
  form->addRow(options);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Plain line edits tidy when left (editingFinished): tidying at every
  // keystroke would turn the first digit of "500" into the minimum 30.
  for (DimensionField field : kDimensionFields) {
    connect(EditOf(field), &QLineEdit::editingFinished, this,
            [this, field] { TidyAndStore(field); });
  }
  // Click = activated (the user's choice); ShowMotorSide raises it too.
  connect(motorSide_, &QComboBox::activated, this, [this](int index) {
    record_.Position_Moteur = index;
    carteMachine_();
  });
  // The wings store on the user's click only, so a refill never rewrites
  // Panneau_Moteur (a loaded 5 still shows "D/G" and stays 5).
  connect(wingsLeftRight_, &QRadioButton::clicked, this, [this] { record_.Panneau_Moteur = 0; });
  connect(wingsRightLeft_, &QRadioButton::clicked, this, [this] { record_.Panneau_Moteur = 1; });
  for (QRadioButton* option : {endStopsOn_, endStopsOff_}) {
    connect(option, &QRadioButton::clicked, this,
            [this] { record_.Butees = endStopsOn_->isChecked(); });
  }
}

void MachinePanel::ShowDimensions() {
  for (DimensionField field : kDimensionFields) {
    EditOf(field)->setText(QString::fromStdString(DimensionText(record_, field)));
    TidyAndStore(field);
  }
}

void MachinePanel::ShowMotorSide() {
  const int index = record_.Position_Moteur;
  if (index < 0 || index >= kMotorSideCount) {
    motorSide_->setCurrentIndex(-1);
    return;
  }
  motorSide_->setCurrentIndex(index);
  emit motorSide_->activated(index);
}

void MachinePanel::ShowWings() {
  if (record_.Panneau_Moteur == 0) {
    wingsLeftRight_->setChecked(true);
  } else {
    wingsRightLeft_->setChecked(true);
  }
}

void MachinePanel::ShowEndStops() {
  if (record_.Butees) {
    endStopsOn_->setChecked(true);
  } else {
    endStopsOff_->setChecked(true);
  }
}

void MachinePanel::TidyAndStore(DimensionField field) {
  QLineEdit* edit = EditOf(field);
  const Dimension tidy = StoreDimension(record_, field, edit->text().toStdString());
  const QString text = QString::fromStdString(tidy.text);
  if (edit->text() != text) edit->setText(text);
  carteMachine_();
}

QLineEdit* MachinePanel::EditOf(DimensionField field) const {
  switch (field) {
    case DimensionField::Largeur:
      return largeur_;
    case DimensionField::Longueur:
      return longueur_;
    case DimensionField::Hauteur:
      return hauteur_;
  }
  return largeur_;
}

}  // namespace ui
