/*
 * Builds the port page: a frame with LPT1 and LPT2 options, a test button and a read-only result
 * box, plus save and recall buttons under it, each registered in the control table under its
 * designed name. ShowPort copies the record's port into the options, and TestPort runs the machine
 * port test on that recorded port and paints the result box green with OK or red with NOK. A
 * change of selected option, by the user or by ShowPort, wipes the previous result to a blank
 * white box.
 */
#include "ui/port_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "machine/port_test.h"
#include "ui/designed_controls.h"
#include "ui/key_filters.h"

namespace ui {

PortPanel::PortPanel(config::Configuration& record, input32::PortLibrary& port,
                     platform::ControlTable& controls, QWidget* parent)
    : QWidget(parent), record_(record), port_(port) {
  auto* frame = AddFrame(controls, "Frame4", QStringLiteral("Port"), this);
  auto* options = new QHBoxLayout(frame);
  lpt1_ = new QRadioButton(QStringLiteral("LPT1"), frame);
  lpt1_->setToolTip(QStringLiteral("Port parallèle LPT1 (adresse 888)"));
  lpt2_ = new QRadioButton(QStringLiteral("LPT2"), frame);
  lpt2_->setToolTip(QStringLiteral("Port parallèle LPT2 (adresse 632)"));
  // LPT1 is checked before the toggled handlers are connected, so this default clears nothing.
  lpt1_->setChecked(true);
  test_ = new QPushButton(QStringLiteral("&tester"), frame);
  test_->setToolTip(QStringLiteral("Écrire une suite de valeurs sur le port choisi"));
  result_ = new QLineEdit(frame);
  result_->setToolTip(QStringLiteral("Résultat du test du port"));
  result_->setReadOnly(true);
  result_->setAutoFillBackground(true);
  options->addWidget(lpt1_);
  options->addWidget(lpt2_);
  options->addWidget(test_);
  options->addWidget(result_);

  save_ = new QPushButton(QStringLiteral("&Enregistrer Configuration"), this);
  save_->setToolTip(
      QStringLiteral("Enregistrer la configuration dans VELKOR.INI ou dans la table courante"));
  recall_ = new QPushButton(QStringLiteral("&Rappeler Configuration d' origine"), this);
  recall_->setToolTip(QStringLiteral("Revenir à la configuration enregistrée dans VELKOR.INI"));

  controls.Add(lpt1_, QStringLiteral("Option1"));
  controls.Add(lpt2_, QStringLiteral("Option2"));
  // Save, recall and test share the designed name Command3 as indices 0, 1 and 2, so the index
  // does not follow the on-screen order, where test comes first.
  controls.Add(test_, QStringLiteral("Command3"), 2);
  controls.Add(result_, QStringLiteral("Text10"));
  controls.Add(save_, QStringLiteral("Command3"), 0);
  controls.Add(recall_, QStringLiteral("Command3"), 1);
  FilterWholeNumbers(result_, record_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(recall_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  // An option's Click = toggled to selected, by the user or by a refill.
  for (QRadioButton* option : {lpt1_, lpt2_}) {
    connect(option, &QRadioButton::toggled, this, [this](bool selected) {
      // toggled fires for the option losing the check as well as the one gaining it; acting only
      // on selected clears the box once per change.
      if (selected) ShowResult(QString(), Qt::white);
    });
  }
  connect(test_, &QPushButton::clicked, this, &PortPanel::TestPort);
}

void PortPanel::ShowPort() {
  // Only an exact match with the LPT1 base selects LPT1; any other recorded value shows LPT2.
  // Re-checking the already checked option emits no toggled, so the result stays.
  if (record_.Port == input32::kBaseLpt1) {
    lpt1_->setChecked(true);
  } else {
    lpt2_->setChecked(true);
  }
}

bool PortPanel::lpt1Selected() const { return lpt1_->isChecked(); }

void PortPanel::TestPort() {
  // The test uses the port held in the record, not the option currently checked.
  if (machine::Tester_Port(port_, record_.Port)) {
    ShowResult(QStringLiteral("OK"), QColor(0, 255, 0));
  } else {
    ShowResult(QStringLiteral("NOK"), QColor(255, 0, 0));
  }
}

void PortPanel::ShowResult(const QString& text, const QColor& background) {
  // Base is the palette role behind a line edit's text; it shows because the box fills its
  // background.
  QPalette palette = result_->palette();
  palette.setColor(QPalette::Base, background);
  result_->setPalette(palette);
  result_->setText(text);
}

}  // namespace ui
