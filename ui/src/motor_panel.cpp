/*
 * Builds the motor box. For each of the four motors, X1 to Y2, it adds a label, a steps-per-turn
 * box and a millimetres-per-step box in rows 1 to 4, below two header labels. The boxes take key
 * filters against the record's checks and tidy their text when editing finishes. Only the mm boxes
 * write back to the record there; step counts are read out as text through stepCountTexts.
 * ShowStepCounts and ShowMillimetres refill the boxes from the record.
 */
#include "ui/motor_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/numtext.h"
#include "ui/designed_controls.h"
#include "ui/field_rules.h"
#include "ui/key_filters.h"

namespace ui {

MotorPanel::MotorPanel(config::Configuration& record, platform::ControlTable& controls,
                       QWidget* parent)
    : QWidget(parent), record_(record) {
  auto* frame = AddFrame(controls, "Frame3", QStringLiteral("Caractéristiques des Moteurs"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(AddLabel(controls, "Label16", QStringLiteral("Nbre de pas par tour"), frame), 0,
                  1);
  grid->addWidget(AddLabel(controls, "Label17", QStringLiteral("Nbre de mm par Pas"), frame), 0, 2);
  static constexpr config::PerMotor<const char*> kLabelNames = {"Label18", "Label19", "Label20",
                                                                "Label21"};
  static constexpr config::PerMotor<const char*> kStepNames = {"Text1", "Text2", "Text3", "Text4"};
  static constexpr config::PerMotor<const char*> kMmNames = {"Text17", "Text16", "Text15",
                                                             "Text13"};
  // MotorSlot gives each motor its slot. The slot indexes the name tables and the widget arrays,
  // and slot + 1 is the grid row below header row 0.
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    const std::size_t slot = config::MotorSlot(motor);
    const int row = static_cast<int>(slot) + 1;
    const QString name = QString::fromLatin1(config::MotorName(motor));
    grid->addWidget(AddLabel(controls, kLabelNames[slot], name, frame), row, 0);
    stepCounts_[slot] = new QLineEdit(frame);
    stepCounts_[slot]->setToolTip(
        QStringLiteral("Pas par tour du moteur %1 (pas moteur x micro-pas)").arg(name));
    controls.Add(stepCounts_[slot], QString::fromLatin1(kStepNames[slot]));
    millimetres_[slot] = new QLineEdit(frame);
    millimetres_[slot]->setToolTip(
        QStringLiteral("Déplacement du moteur %1 pour un pas, en mm (pas de vis / pas par tour)")
            .arg(name));
    controls.Add(millimetres_[slot], QString::fromLatin1(kMmNames[slot]));
    grid->addWidget(stepCounts_[slot], row, 1);
    grid->addWidget(millimetres_[slot], row, 2);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Only X1's mm box takes negative values.
  for (std::size_t motor = 0; motor < 4; ++motor) {
    FilterWholeNumbers(stepCounts_[motor], record_);
    FilterDecimals(millimetres_[motor], record_, motor == 0);
  }
  // Losing the focus = editingFinished (also raised by Return).
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    QLineEdit* box = stepCounts_[config::MotorSlot(motor)];
    connect(box, &QLineEdit::editingFinished, this, [box] {
      // Only the box text is tidied here; the step count in the record is left unchanged.
      box->setText(QString::fromStdString(IntegerTidy(box->text().toStdString())));
    });
    // Leaving an mm box both stores its value and rewrites its text, through OnMillimetresLeft.
    connect(millimetres_[config::MotorSlot(motor)], &QLineEdit::editingFinished, this,
            [this, motor] { OnMillimetresLeft(motor); });
  }
}

void MotorPanel::ShowStepCounts() {
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    stepCounts_[config::MotorSlot(motor)]->setText(
        QString::fromStdString(config::FileText(record_.nbPasOf(motor))));
  }
}

void MotorPanel::ShowMillimetres() {
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    millimetres_[config::MotorSlot(motor)]->setText(
        QString::fromStdString(platform::NumberText(record_.mmOf(motor))));
  }
}

config::PerMotor<std::string> MotorPanel::stepCountTexts() const {
  config::PerMotor<std::string> texts;
  // Texts are read from the boxes as shown, whether or not editing has finished.
  for (std::size_t slot = 0; slot < texts.size(); ++slot)
    texts[slot] = stepCounts_[slot]->text().toStdString();
  return texts;
}

config::PerMotor<std::string> MotorPanel::millimetreTexts() const {
  config::PerMotor<std::string> texts;
  for (std::size_t slot = 0; slot < texts.size(); ++slot)
    texts[slot] = millimetres_[slot]->text().toStdString();
  return texts;
}

void MotorPanel::OnMillimetresLeft(int motor) {
  QLineEdit* box = millimetres_[config::MotorSlot(motor)];
  // The record takes the tidied number, and the box is then rewritten from the record so it shows
  // exactly what was stored.
  record_.mmOf(motor) = DecimalTidy(box->text().toStdString());
  box->setText(QString::fromStdString(platform::NumberText(record_.mmOf(motor))));
}

}  // namespace ui
