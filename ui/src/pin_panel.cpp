/*
 * Builds the parallel-port pin box: per motor a step pin list, a direction pin list and an
 * inversion check, then a Swap button and a drawing of the data register. A side box holds the
 * motor-enable, heating and timer pins. Each pin-list index maps to a motor and to step or
 * direction through config helpers, and PinFieldOf picks the matching record field. Typed text is
 * settled by OnPinTextChanged, and a user's pick is checked for range and reuse before OnPinChosen
 * stores it. The side lists store a number on every change and fall back to their first item when
 * the text yields 0.
 */
#include "ui/pin_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/program_title.h"
#include "machine/direction_inversion.h"
#include "platform/dispatch.h"
#include "platform/messagebox.h"
#include "ui/designed_controls.h"
#include "ui/utility_calls.h"

namespace ui {
namespace {

// The list is editable so pins can be typed; NoInsert keeps typed text out of the item list, and
// with no completer partial input is not rewritten.
QComboBox* NewPinList(const QStringList& items, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setCompleter(nullptr);
  list->addItems(items);
  return list;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Returns a reference, so callers can both read the chosen field and assign it.
platform::Variant& PinFieldOf(config::Configuration& record, int index) {
  const int motor = config::MotorOfPinList(index);
  return config::IsStepPinList(index) ? record.avanceOf(motor) : record.sensOf(motor);
}

}  // namespace

PinPanel::PinPanel(config::Configuration& record, platform::ControlTable& controls, QWidget* parent)
    : QWidget(parent), record_(record) {
  auto* frame = AddFrame(controls, "Frame1", QStringLiteral("Connexions Parallèle DB25"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(AddLabel(controls, "Label7", QStringLiteral("Avance"), frame), 0, 1);
  grid->addWidget(AddLabel(controls, "Label8", QStringLiteral("Sens"), frame), 0, 2);
  const QStringList dataPins = {"2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr config::PerMotor<const char*> kLabelNames = {"Label6", "Label5", "Label4",
                                                                "Label3"};
  static constexpr config::PerMotor<const char*> kInversionNames = {"Check2", "Check4", "Check6",
                                                                    "Check8"};
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    const std::size_t slot = config::MotorSlot(motor);
    const int row = static_cast<int>(slot) + 1;
    const QString name = QString::fromLatin1(config::MotorName(motor));
    grid->addWidget(AddLabel(controls, kLabelNames[slot], QStringLiteral("Moteur ") + name, frame),
                    row, 0);
    // Each motor's row takes the pin lists whose index maps to that motor: step lists go in column
    // 1 and direction lists in column 2.
    for (int index = 0; index < kPinListCount; ++index) {
      if (config::MotorOfPinList(index) != motor) continue;
      QComboBox* list = NewPinList(dataPins, frame);
      list->setToolTip(
          config::IsStepPinList(index)
              ? QStringLiteral("Broche DB25 des impulsions de pas du moteur %1").arg(name)
              : QStringLiteral("Broche DB25 du signal de direction du moteur %1").arg(name));
      controls.Add(list, QStringLiteral("Combo1"), index);
      pins_[static_cast<std::size_t>(index)] = list;
      grid->addWidget(list, row, config::IsStepPinList(index) ? 1 : 2);
    }
    auto* box = new QCheckBox(QStringLiteral("Inv."), frame);
    box->setToolTip(QStringLiteral("Inverser le sens de rotation du moteur %1").arg(name));
    controls.Add(box, QString::fromLatin1(kInversionNames[slot]));
    inversions_[slot] = box;
    grid->addWidget(box, row, 3);
  }
  swap_ = new QPushButton(QStringLiteral("Swap"), frame);
  swap_->setToolTip(
      QStringLiteral("Échanger les broches des deux potences : X1 avec X2, Y1 avec Y2"));
  controls.Add(swap_, QStringLiteral("Command5"));
  // Row 5 sits just below the four motor rows, 1 to 4.
  grid->addWidget(swap_, 5, 1, 1, 2);

  // The connector drawing: data-register bit b is on pin b + 2.
  const QFont digits(QStringLiteral("monospace"));
  QLabel* regD = AddLabel(controls, "Label9", QStringLiteral("Reg D"), frame);
  regD->setToolTip(QStringLiteral("Bits du registre de données du port parallèle"));
  QLabel* bits = AddLabel(controls, "Label10", QStringLiteral("7 6 5 4 3 2 1 0"), frame);
  QLabel* pin = AddLabel(controls, "Label11", QStringLiteral("Pin"), frame);
  pin->setToolTip(QStringLiteral("Broches du connecteur DB25 qui portent ces bits"));
  QLabel* pins = AddLabel(controls, "Label12", QStringLiteral("9 8 7 6 5 4 3 2"), frame);
  bits->setFont(digits);
  pins->setFont(digits);
  grid->addWidget(regD, 6, 0);
  grid->addWidget(bits, 6, 1, 1, 3);
  grid->addWidget(pin, 7, 0);
  grid->addWidget(pins, 7, 1, 1, 3);

  auto* sides = AddFrame(controls, "Frame2", QStringLiteral("Sorties"), this);
  auto* sideGrid = new QGridLayout(sides);
  const struct {
    const char* label;
    const char* caption;
    // Because this is a reference member, assigning side.list below sets pinMoteur_, pinChauffe_
    // or pinTimer_ itself, even through the const loop variable.
    QComboBox*& list;
    QStringList items;
    const char* name;
    const char* tip;
  } sideRows[] = {
      {"Label13",
       "Pin Moteur",
       pinMoteur_,
       {"17"},
       "ComboM",
       "Broche de validation des moteurs (enable)"},
      {"Label14",
       "Pin Chauffe",
       pinChauffe_,
       {"14", "16"},
       "ComboP",
       "Broche de commande de la chauffe du fil"},
      {"Label15",
       "Pin Timer",
       pinTimer_,
       {"10"},
       "ComboT",
       "Broche d'entrée du timer externe de chauffe"},
  };
  int sideRow = 0;
  for (const auto& side : sideRows) {
    sideGrid->addWidget(AddLabel(controls, side.label, QString::fromLatin1(side.caption), sides),
                        sideRow, 0);
    side.list = NewPinList(side.items, sides);
    side.list->setToolTip(QString::fromUtf8(side.tip));
    controls.Add(side.list, QString::fromLatin1(side.name));
    sideGrid->addWidget(side.list, sideRow++, 1);
  }

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  layout->addWidget(sides, 0, Qt::AlignTop);

  // Change = editTextChanged (typing and program alike); Click = activated
  // (an item chosen by the user only). "Inv." acts on clicked, which a
  // program change of the box does not raise.
  for (int index = 0; index < kPinListCount; ++index) {
    QComboBox* list = pins_[static_cast<std::size_t>(index)];
    connect(list, &QComboBox::editTextChanged, this, [this, index] { OnPinTextChanged(index); });
    connect(list, &QComboBox::activated, this, [this, index] { OnPinChosen(index); });
  }
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    connect(inversions_[config::MotorSlot(motor)], &QCheckBox::clicked, this,
            [this, motor](bool checked) { OnInversionClicked(motor, checked); });
  }
  connect(swap_, &QPushButton::clicked, this, &PinPanel::OnSwap);
  const struct {
    QComboBox* list;
    // Pointers into record_, captured by the lambdas below, so the record must outlive this panel.
    std::int32_t* field;
  } sidePins[] = {{pinMoteur_, &record_.Pin_Moteur},
                  {pinChauffe_, &record_.Pin_Chauffe},
                  {pinTimer_, &record_.Pin_Timer}};
  for (const auto& side : sidePins) {
    QComboBox* list = side.list;
    std::int32_t* field = side.field;
    connect(list, &QComboBox::editTextChanged, this,
            [this, list, field] { OnSidePinChanged(list, *field); });
    // A user's pick is stored directly, without the fall-back to the first item.
    connect(list, &QComboBox::activated, this,
            [list, field] { *field = SidePinNumber(list->currentText().toStdString()); });
  }
}

void PinPanel::ShowPins() {
  for (int index : {0, 2, 4, 6, 1, 3, 5, 7}) {
    // Setting the text raises editTextChanged, so each pin is settled by OnPinTextChanged but not
    // checked for reuse, which only activated does.
    SetPinText(index, config::FileText(PinFieldOf(record_, index)));
  }
}

void PinPanel::ShowInversions(const std::function<void()>& brochageUsb) {
  // With a USB card the caller's brochageUsb callback runs; otherwise the direction masks are
  // restored from the record, all before the boxes are refilled.
  if (record_.Carte_USB) {
    brochageUsb();
  } else {
    machine::RestoreDirectionMasks(record_);
  }
  // Every box is cleared first, and setChecked raises no clicked, so refilling never calls
  // Inverser_Sens.
  for (QCheckBox* box : inversions_) box->setChecked(false);
  const config::PerMotor<bool> inverted = machine::InvertAsRecorded(record_);
  for (std::size_t slot = 0; slot < inverted.size(); ++slot) {
    if (inverted[slot]) inversions_[slot]->setChecked(true);
  }
}

void PinPanel::ShowSidePins() {
  // Each setEditText raises editTextChanged, so OnSidePinChanged stores the number back and swaps
  // a 0 for the list's first item.
  pinChauffe_->setEditText(QString::number(record_.Pin_Chauffe));
  pinTimer_->setEditText(QString::number(record_.Pin_Timer));
  pinMoteur_->setEditText(QString::number(record_.Pin_Moteur));
}

PinTexts PinPanel::pinTexts() const {
  PinTexts texts;
  for (int index = 0; index < kPinListCount; ++index) {
    texts[static_cast<std::size_t>(index)] =
        pins_[static_cast<std::size_t>(index)]->currentText().toStdString();
  }
  return texts;
}

std::array<std::int32_t, 4> PinPanel::inversions() const {
  std::array<std::int32_t, 4> values{};
  for (std::size_t motor = 0; motor < values.size(); ++motor) {
    // One value per slot: 1 when checked, 0 when clear.
    values[motor] = inversions_[motor]->isChecked() ? 1 : 0;
  }
  return values;
}

void PinPanel::SetPinText(int index, const std::string& text) {
  pins_[static_cast<std::size_t>(index)]->setEditText(Text(text));
}

void PinPanel::OnPinTextChanged(int index) {
  QComboBox* list = pins_[static_cast<std::size_t>(index)];
  const QString settled = Text(PinListText(list->currentText().toStdString()));
  // The rewrite raises the change again, which then finds the text settled.
  if (settled != list->currentText()) list->setEditText(settled);
}

void PinPanel::OnPinChosen(int index) {
  QComboBox* list = pins_[static_cast<std::size_t>(index)];
  // An out-of-range pick shows utility message 29 in the record's language and falls back to pin
  // 2.
  if (PinOutOfRange(list->currentText().toStdString())) {
    CallUtility(
        record_, "Messagebox",
        {platform::Variant(static_cast<std::int16_t>(29)), platform::Variant(record_.Langue)});
    SetPinText(index, "2");
  }
  // The reuse check reads the texts after any fall-back to 2, so that replacement is checked too.
  if (PinUsedElsewhere(pinTexts(), index)) {
    platform::ShowMessage("Sortie déjà utilisée", config::kProgramTitle, platform::Buttons::Ok);
    SetPinText(index, " ");  // settles on "0": unassigned
  }
  // Stores the list's final text, after any rewrite above has been settled by the change handler.
  PinFieldOf(record_, index) = platform::Variant(list->currentText().toStdString());
}

void PinPanel::OnInversionClicked(int motor, bool checked) {
  // The record is written before Inverser_Sens is called for the motor.
  record_.invOf(motor) = platform::Variant(static_cast<std::int32_t>(checked ? 1 : 0));
  machine::Inverser_Sens(record_, motor);
}

void PinPanel::OnSwap() {
  // Each rewrite raises the settle handler, which stores nothing, so a swap leaves the record's
  // pins unchanged.
  const PinTexts swapped = SwapTowers(pinTexts());
  for (int index = 0; index < kPinListCount; ++index) {
    SetPinText(index, swapped[static_cast<std::size_t>(index)]);
  }
}

void PinPanel::OnSidePinChanged(QComboBox* list, std::int32_t& field) {
  // A text that yields 0 is replaced by the first item; for example, the heating list goes back to
  // 14. A list with no items would store 0.
  if (SidePinNumber(list->currentText().toStdString()) == 0 && list->count() > 0) {
    list->setCurrentIndex(0);
    list->setEditText(list->itemText(0));
    return;  // the rewrite raised this handler again with the first item
  }
  field = SidePinNumber(list->currentText().toStdString());
}

}  // namespace ui
