/*
 * Builds the card frame Frame5 with the card list Combo2 and the external-timer box Check1,
 * registers both in the control table, and keeps record_.Carte and record_.Timer_Externe in step
 * with them. A user's pick in the list and ShowCard both go through OnCardChosen, which stores the
 * card name and locks the timer box off for BB2001. Only a user's click on the box writes
 * Timer_Externe.
 */
#include "ui/card_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/designed_controls.h"

namespace ui {

CardPanel::CardPanel(config::Configuration& record, platform::ControlTable& controls,
                     QWidget* parent)
    : QWidget(parent), record_(record) {
  auto* frame = AddFrame(controls, "Frame5", QStringLiteral("Caractéristiques de la Carte"), this);
  auto* inner = new QVBoxLayout(frame);
  card_ = new QComboBox(frame);
  card_->addItems({"BB2001", "MM2001", "AXEMOTION", "CENECE"});
  // No entry is selected until ShowCard finds the record's card name.
  card_->setCurrentIndex(-1);
  card_->setToolTip(QStringLiteral("Type de la carte d'interface"));
  timerExterne_ = new QCheckBox(QStringLiteral("Timer externe"), frame);
  timerExterne_->setToolTip(QStringLiteral("La chauffe est cadencée par le timer de la carte"));
  inner->addWidget(card_);
  inner->addWidget(timerExterne_);
  controls.Add(card_, QStringLiteral("Combo2"));
  controls.Add(timerExterne_, QStringLiteral("Check1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Click = activated (the user's choice); ShowCard raises it for the program.
  connect(card_, &QComboBox::activated, this, &CardPanel::OnCardChosen);
  // The box shown is the box saved: a user's click stores it. A program
  // change (a refill, the BB2001 card) leaves Timer_Externe alone.
  connect(timerExterne_, &QCheckBox::clicked, this,
          [this](bool checked) { record_.Timer_Externe = checked ? 1 : 0; });
}

void CardPanel::ShowCard() {
  // findText gives -1 for a name not in the list: the selection is cleared and OnCardChosen is
  // skipped, so record_.Carte keeps that name rather than taking an empty text.
  const int index = card_->findText(QString::fromStdString(record_.Carte));
  card_->setCurrentIndex(index);
  if (index >= 0) OnCardChosen();
}

void CardPanel::ShowTimerExterne() { timerExterne_->setChecked(record_.Timer_Externe == 1); }

void CardPanel::OnCardChosen() {
  record_.Carte = card_->currentText().toStdString();
  const bool bb2001 = record_.Carte == "BB2001";
  // setChecked does not raise clicked, so unticking the box for BB2001 leaves Timer_Externe as
  // stored.
  if (bb2001) timerExterne_->setChecked(false);
  timerExterne_->setEnabled(!bb2001);
}

}  // namespace ui
