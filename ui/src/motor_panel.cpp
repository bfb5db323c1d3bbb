#include "ui/motor_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/numtext.h"
#include "ui/designed_controls.h"
#include "ui/field_rules.h"

namespace ui {

MotorPanel::MotorPanel(config::Configuration& record, platform::ControlTable& controls,
                       QWidget* parent)
    : QWidget(parent), record_(record) {
  auto* frame = AddFrame(controls, "Frame3", QStringLiteral("Caractéristiques des Moteurs"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(AddLabel(controls, "Label16", QStringLiteral("Nbre de pas par tour"), frame), 0,
                  1);
  grid->addWidget(AddLabel(controls, "Label17", QStringLiteral("Nbre de mm par Pas"), frame), 0, 2);
  static constexpr struct {
    const char* label;
    const char* caption;
    const char* steps;
    const char* millimetres;
    const char* stepsTip;
    const char* millimetresTip;
  } kRows[] = {
      {"Label18", "X1", "Text1", "Text17", "Pas par tour du moteur X1 (pas moteur x micro-pas)",
       "Déplacement du moteur X1 pour un pas, en mm (pas de vis / pas par tour)"},
      {"Label19", "X2", "Text2", "Text16", "Pas par tour du moteur X2 (pas moteur x micro-pas)",
       "Déplacement du moteur X2 pour un pas, en mm (pas de vis / pas par tour)"},
      {"Label20", "Y1", "Text3", "Text15", "Pas par tour du moteur Y1 (pas moteur x micro-pas)",
       "Déplacement du moteur Y1 pour un pas, en mm (pas de vis / pas par tour)"},
      {"Label21", "Y2", "Text4", "Text13", "Pas par tour du moteur Y2 (pas moteur x micro-pas)",
       "Déplacement du moteur Y2 pour un pas, en mm (pas de vis / pas par tour)"},
  };
  for (std::size_t motor = 0; motor < 4; ++motor) {
    const auto& row = kRows[motor];
    const int gridRow = static_cast<int>(motor) + 1;
    grid->addWidget(AddLabel(controls, row.label, QString::fromLatin1(row.caption), frame), gridRow,
                    0);
    stepCounts_[motor] = new QLineEdit(frame);
    stepCounts_[motor]->setToolTip(QString::fromUtf8(row.stepsTip));
    controls.Add(stepCounts_[motor], QString::fromLatin1(row.steps));
    millimetres_[motor] = new QLineEdit(frame);
    millimetres_[motor]->setToolTip(QString::fromUtf8(row.millimetresTip));
    controls.Add(millimetres_[motor], QString::fromLatin1(row.millimetres));
    grid->addWidget(stepCounts_[motor], gridRow, 1);
    grid->addWidget(millimetres_[motor], gridRow, 2);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Losing the focus = editingFinished (also raised by Return).
  for (std::size_t motor = 0; motor < 4; ++motor) {
    QLineEdit* box = stepCounts_[motor];
    connect(box, &QLineEdit::editingFinished, this, [box] {
      box->setText(QString::fromStdString(IntegerTidy(box->text().toStdString())));
    });
    connect(millimetres_[motor], &QLineEdit::editingFinished, this,
            [this, motor] { OnMillimetresLeft(static_cast<int>(motor) + 1); });
  }
}

void MotorPanel::ShowStepCounts() {
  for (int motor = 1; motor <= 4; ++motor) {
    stepCounts_[static_cast<std::size_t>(motor - 1)]->setText(
        QString::fromStdString(config::FileText(record_.nbPasOf(motor))));
  }
}

void MotorPanel::ShowMillimetres() {
  for (int motor = 1; motor <= 4; ++motor) {
    millimetres_[static_cast<std::size_t>(motor - 1)]->setText(
        QString::fromStdString(platform::NumberText(record_.mmOf(motor))));
  }
}

std::array<std::string, 4> MotorPanel::stepCountTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t motor = 0; motor < 4; ++motor)
    texts[motor] = stepCounts_[motor]->text().toStdString();
  return texts;
}

std::array<std::string, 4> MotorPanel::millimetreTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t motor = 0; motor < 4; ++motor)
    texts[motor] = millimetres_[motor]->text().toStdString();
  return texts;
}

void MotorPanel::OnMillimetresLeft(int motor) {
  QLineEdit* box = millimetres_[static_cast<std::size_t>(motor - 1)];
  record_.mmOf(motor) = DecimalTidy(box->text().toStdString());
  box->setText(QString::fromStdString(platform::NumberText(record_.mmOf(motor))));
}

}  // namespace ui
