/*
 * Builds the jog box. It holds two arrow crosses for the left and right towers and a STOP button
 * between them. Beside them are two distance boxes, a maximum-speed box, a speed scroll bar with
 * its readout, and Synchroniser and Guillotine options. Each widget is registered in the control
 * table under its form name. Arrows and STOP forward to the machine context's click handlers, and
 * each arrow passes its index. Editing V max writes the record at once and may reset the scroll
 * bar's maximum. Guillotine forces and locks Synchroniser. ShowVMax and ShowSpeed refill widgets
 * from the record and the scroll bar.
 */
#include "ui/jog_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "machine/jog.h"
#include "ui/designed_controls.h"
#include "ui/field_rules.h"
#include "ui/key_filters.h"

namespace ui {
namespace {

// Index order of the arrows: down, forward, backward, up; left tower 0..3,
// right tower 4..7.
constexpr Qt::ArrowType kArrowOf[] = {Qt::DownArrow, Qt::RightArrow, Qt::LeftArrow, Qt::UpArrow};
// Cell of each arrow in its tower's cross.
constexpr struct { int row, column; } kCellOf[] = {{2, 1}, {1, 2}, {1, 0}, {0, 1}};
// What each arrow moves, for its tip and for screen readers.
constexpr const char* kArrowTips[] = {"Descendre Y1", "Avancer X1", "Reculer X1", "Monter Y1",
                                      "Descendre Y2", "Avancer X2", "Reculer X2", "Monter Y2"};

}  // namespace

JogPanel::JogPanel(config::Configuration& record, machine::MachineContext& machine,
                   platform::ControlTable& controls, QWidget* parent)
    : QWidget(parent), record_(record) {
  auto* frame = AddFrame(controls, "Frame11", QStringLiteral("Vitesse Avance"), this);
  auto* grid = new QGridLayout(frame);
  // Indexes 0 to 3 fill the left cross in columns 0 to 2, and 4 to 7 fill the right cross in
  // columns 4 to 6. For example, index 5 has index % 4 = 1 (forward), so it lands at row 1, column
  // 2 + 4 = 6.
  for (int index = 0; index < 8; ++index) {
    auto* arrow = new QToolButton(frame);
    arrow->setArrowType(kArrowOf[index % 4]);
    arrow->setToolTip(QString::fromLatin1(kArrowTips[index]));
    // All eight arrows share the name Command1 and are told apart by index, the same index later
    // passed to Command1_Click.
    controls.Add(arrow, QStringLiteral("Command1"), index);
    arrows_[static_cast<std::size_t>(index)] = arrow;
    const int columnOffset = index < 4 ? 0 : 4;
    grid->addWidget(arrow, kCellOf[index % 4].row, kCellOf[index % 4].column + columnOffset);
  }
  stop_ = new QPushButton(QStringLiteral("STOP"), frame);
  stop_->setToolTip(QStringLiteral("Arrêter le déplacement et la chauffe"));
  controls.Add(stop_, QStringLiteral("Command2"));
  // Row 1, column 3 is the gap left between the two crosses by the column offset of 4.
  grid->addWidget(stop_, 1, 3);

  // Right of the two crosses: the distances and the speed box; below them
  // the speed scroll bar and the two options.
  text12_ = new QLineEdit(QStringLiteral("10"), frame);
  text12_->setToolTip(QStringLiteral("Distance d'un déplacement de la potence gauche, en mm"));
  text9_ = new QLineEdit(QStringLiteral("10"), frame);
  text9_->setToolTip(QStringLiteral("Distance d'un déplacement de la potence droite, en mm"));
  vmax_ = new QLineEdit(frame);
  vmax_->setToolTip(QStringLiteral("Vitesse d'avance maximale, en mm par seconde"));
  grid->addWidget(AddLabel(controls, "Label26", QStringLiteral("Axe gauche"), frame), 0, 7);
  controls.Add(text12_, QStringLiteral("Text12"));
  grid->addWidget(text12_, 0, 8);
  grid->addWidget(AddLabel(controls, "Label27", QStringLiteral("Axe Droit"), frame), 1, 7);
  controls.Add(text9_, QStringLiteral("Text9"));
  grid->addWidget(text9_, 1, 8);
  grid->addWidget(AddLabel(controls, "Label28", QStringLiteral("V max (mm/sec)"), frame), 2, 7);
  controls.Add(vmax_, QStringLiteral("VMax"));
  grid->addWidget(vmax_, 2, 8);

  // The range is 1 to 6 until OnVMaxChanged sets a maximum derived from the V max text.
  speed_ = new QScrollBar(Qt::Horizontal, frame);
  speed_->setMinimum(1);
  speed_->setMaximum(6);
  speed_->setToolTip(QStringLiteral("Vitesse d'avance des déplacements, en mm par seconde"));
  indice1_ = new QLabel(frame);
  indice1_->setToolTip(QStringLiteral("Vitesse d'avance choisie, en mm par seconde"));
  check10_ = new QCheckBox(QStringLiteral("Synchroniser"), frame);
  check10_->setToolTip(QStringLiteral("Déplacer les deux potences ensemble"));
  check11_ = new QCheckBox(QStringLiteral("Guillotine"), frame);
  check11_->setToolTip(QStringLiteral("Après le déplacement, revenir au point de départ"));
  controls.Add(speed_, QStringLiteral("HScroll1"));
  controls.Add(indice1_, QStringLiteral("Indice1"));
  controls.Add(check10_, QStringLiteral("Check10"));
  controls.Add(check11_, QStringLiteral("Check11"));
  grid->addWidget(speed_, 3, 0, 1, 6);
  grid->addWidget(indice1_, 3, 6);
  grid->addWidget(check10_, 3, 7);
  grid->addWidget(check11_, 3, 8);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Capturing index by value gives each lambda its own arrow number. The machine context is
  // captured by reference, so it must outlive this panel.
  for (int index = 0; index < 8; ++index) {
    connect(arrows_[static_cast<std::size_t>(index)], &QToolButton::clicked, this,
            [&machine, index] { machine::Command1_Click(machine, index); });
  }
  connect(stop_, &QPushButton::clicked, this, [&machine] { machine::Command2_Click(machine); });
  // Each key filter asks the record's Bits object whether a key is accepted. The distances take
  // whole numbers and V max takes decimals.
  FilterWholeNumbers(text12_, record_);
  FilterWholeNumbers(text9_, record_);
  FilterDecimals(vmax_, record_);
  for (QLineEdit* box : {text12_, text9_, vmax_}) {
    // When PastedTextTidy returns a value, the box text is replaced by it. An empty result leaves
    // the text as typed.
    connect(box, &QLineEdit::editingFinished, this, [box] {
      if (const auto tidy = PastedTextTidy(box->text().toStdString())) {
        box->setText(QString::fromStdString(*tidy));
      }
    });
  }
  // Change of a scroll bar = valueChanged; of a text box = textChanged
  // (typing and program alike).
  connect(speed_, &QScrollBar::valueChanged, this, &JogPanel::ShowSpeed);
  // Every V max change, whether typed or set by ShowVMax, reaches the record at once.
  connect(vmax_, &QLineEdit::textChanged, this, &JogPanel::OnVMaxChanged);
  // Guillotine follows toggled: checked by the user or by the program, it
  // takes "Synchroniser" along.
  connect(check11_, &QCheckBox::toggled, this, &JogPanel::OnGuillotineToggled);
}

// Writing the text raises textChanged, so OnVMaxChanged runs, stores the same value back and
// adjusts the speed range.
void JogPanel::ShowVMax() {
  vmax_->setText(QString::fromStdString(config::FileText(record_.V_Max)));
}

// Runs on each scroll bar move and shows the raw value, from 1 to the current maximum.
void JogPanel::ShowSpeed() { indice1_->setText(QString::number(speed_->value())); }

void JogPanel::OnVMaxChanged() {
  const std::string text = vmax_->text().toStdString();
  // The raw text is stored even when JogSpeedMaximumFor finds no number in it; only the scroll
  // bar's maximum then stays as it was.
  record_.V_Max = platform::Variant(text);
  if (const std::optional<int> maximum = JogSpeedMaximumFor(text)) speed_->setMaximum(*maximum);
}

void JogPanel::OnGuillotineToggled(bool checked) {
  // Unchecking Guillotine only re-enables Synchroniser and leaves it checked.
  if (checked) check10_->setChecked(true);
  check10_->setEnabled(!checked);
}

}  // namespace ui
