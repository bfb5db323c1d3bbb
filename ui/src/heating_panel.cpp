/*
 * Heating controls: the Chauffe frame with the power bar HScroll11, its percentage Indice and the
 * On/Off button, and the calibration frame with HScroll2, Text5, the four Command4 buttons, the
 * mode label, the timer reading and the input LED. Moving HScroll11 stores a heating duration in
 * the record; moving HScroll2 drives HScroll11 too. Calibration heating and the input watch each
 * run a loop in the machine code and swap a start button for its stop button, which share grid
 * cells so only one of each pair shows.
 */
#include "ui/heating_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "machine/pacing.h"
#include "machine/port_control.h"
#include "platform/numtext.h"
#include "ui/designed_controls.h"
#include "ui/field_rules.h"

namespace ui {
namespace {

QScrollBar* NewScrollBar(int minimum, int maximum, QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(5);
  bar->setPageStep(10);
  // Every bar starts at 1 whatever its range; this is set before any signal is connected, so no
  // handler runs for it.
  bar->setValue(1);
  return bar;
}

}  // namespace

HeatingPanel::HeatingPanel(config::Configuration& record, machine::MachineContext& machine,
                           const platform::ImageList& images, platform::ControlTable& controls,
                           QWidget* parent)
    : QWidget(parent), record_(record), machine_(machine), images_(images) {
  chauffe_ = AddFrame(controls, "Frame9", QStringLiteral("Chauffe"), this);
  auto* heatingLayout = new QHBoxLayout(chauffe_);
  hscroll11_ = NewScrollBar(0, 100, chauffe_);
  hscroll11_->setToolTip(QStringLiteral("Puissance de chauffe du fil pendant les déplacements"));
  // The text is set by hand because the bar's start value raised no handler.
  indice_ = new QLineEdit(QString::number(Pourcentage(1, 100)), chauffe_);
  indice_->setReadOnly(true);
  indice_->setToolTip(QStringLiteral("Puissance de chauffe, en %"));
  onOff_ = new platform::OnOffButton(QStringLiteral("On/Off"), chauffe_);
  onOff_->setToolTip(QStringLiteral("Chauffer le fil pendant les déplacements"));
  controls.Add(hscroll11_, QStringLiteral("HScroll11"));
  controls.Add(indice_, QStringLiteral("Indice"));
  controls.Add(onOff_, QStringLiteral("PB_Chauffe"));
  heatingLayout->addWidget(hscroll11_, 1);
  heatingLayout->addWidget(indice_);
  heatingLayout->addWidget(onOff_);

  auto* frame8 = AddFrame(controls, "Frame8", QStringLiteral("Etalonnage de la Chauffe"), this);
  auto* grid = new QGridLayout(frame8);
  hscroll2_ = NewScrollBar(1, 250, frame8);
  hscroll2_->setToolTip(QStringLiteral("Puissance de chauffe pour l'étalonnage"));
  // Pourcentage(1, 250) is floor(0.4) = 0, so Text5 starts at 0.
  text5_ = new QLineEdit(QString::number(Pourcentage(1, 250)), frame8);
  text5_->setReadOnly(true);
  text5_->setToolTip(QStringLiteral("Puissance d'étalonnage, en %"));
  controls.Add(hscroll2_, QStringLiteral("HScroll2"));
  controls.Add(text5_, QStringLiteral("Text5"));
  // Captions and tips in Command4 index order: start and stop heating, start and stop input watch.
  static constexpr struct {
    const char* caption;
    const char* tip;
  } kCommand4[] = {{"Chauffe", "Chauffer le fil en continu pour l'étalonner"},
                   {"Arrêt Chauffe", "Arrêter la chauffe d'étalonnage"},
                   {"Entrées", "Surveiller les entrées de la carte"},
                   {"Arrêt Entrées", "Arrêter la surveillance des entrées"}};
  for (std::size_t index = 0; index < command4_.size(); ++index) {
    command4_[index] = new QPushButton(QString::fromUtf8(kCommand4[index].caption), frame8);
    command4_[index]->setToolTip(QString::fromUtf8(kCommand4[index].tip));
    controls.Add(command4_[index], QStringLiteral("Command4"), static_cast<int>(index));
  }
  label42_ = new QLabel(frame8);
  label42_->setToolTip(QStringLiteral("Mode de chauffe choisi sur la carte : Manuel ou PC"));
  text11_ = new QLineEdit(frame8);
  text11_->setReadOnly(true);
  text11_->setToolTip(QStringLiteral("Mesure du timer externe"));
  ledEntree_ = new QLabel(frame8);
  ledEntree_->setToolTip(QStringLiteral("Entrée de la carte"));
  controls.Add(label42_, QStringLiteral("Label42"));
  controls.Add(text11_, QStringLiteral("Text11"));
  // The input LED is registered under index 6.
  controls.Add(ledEntree_, QStringLiteral("Led_Entré"), 6);
  grid->addWidget(hscroll2_, 0, 0, 1, 3);
  grid->addWidget(text5_, 0, 3);
  grid->addWidget(command4_[0], 1, 0);
  // Each stop button shares its start button's cell; the stop buttons and the mode label are
  // hidden below.
  grid->addWidget(command4_[1], 1, 0);
  grid->addWidget(command4_[2], 1, 1);
  grid->addWidget(command4_[3], 1, 1);
  grid->addWidget(label42_, 1, 2);
  grid->addWidget(text11_, 1, 3);
  grid->addWidget(ledEntree_, 1, 4);
  command4_[1]->hide();
  command4_[3]->hide();
  label42_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chauffe_);
  layout->addWidget(frame8);

  connect(hscroll11_, &QScrollBar::valueChanged, this, &HeatingPanel::OnHeatingChanged);
  connect(hscroll2_, &QScrollBar::valueChanged, this, &HeatingPanel::OnCalibrationChanged);
  connect(command4_[0], &QPushButton::clicked, this, &HeatingPanel::StartCalibrationHeating);
  connect(command4_[1], &QPushButton::clicked, this, &HeatingPanel::StopCalibrationHeating);
  connect(command4_[2], &QPushButton::clicked, this, &HeatingPanel::StartInputWatch);
  connect(command4_[3], &QPushButton::clicked, this, &HeatingPanel::StopInputWatch);
  // The button's own event: its state read and given back to it, as the
  // window has always done (the number stays as the button set it).
  connect(onOff_, &platform::OnOffButton::stateChanged, this,
          [this] { onOff_->setState(onOff_->state()); });
}

void HeatingPanel::AlignCalibration() {
  // Copies the heating bar's maximum and value; the minimum stays 1, and setting the value raises
  // OnCalibrationChanged, which writes the same value back to HScroll11.
  hscroll2_->setMaximum(hscroll11_->maximum());
  hscroll2_->setValue(hscroll11_->value());
  text5_->setText(QString::number(Pourcentage(hscroll2_->value(), hscroll2_->maximum())));
}

void HeatingPanel::ShowInputImage(int picture) {
  // An unknown picture number is ignored; inputImage_ keeps the last picture shown.
  if (!images_.Has(picture)) return;
  inputImage_ = picture;
  ledEntree_->setPixmap(images_.Picture(picture));
}

void HeatingPanel::OnHeatingChanged() {
  const int percent = Pourcentage(hscroll11_->value(), hscroll11_->maximum());
  indice_->setText(QString::number(percent));
  // The duration comes from the percentage and Timer_Chauffe.
  record_.Duree_Chauffe = machine::DureeChauffe(percent, record_.Timer_Chauffe);
}

void HeatingPanel::OnCalibrationChanged() {
  text5_->setText(QString::number(Pourcentage(hscroll2_->value(), hscroll2_->maximum())));
  // Driving HScroll11 raises OnHeatingChanged when the value differs, which updates Indice and
  // Duree_Chauffe.
  hscroll11_->setValue(hscroll2_->value());
}

void HeatingPanel::StartCalibrationHeating() {
  // The button is shown busy and the heating frame is disabled while calibration heating runs.
  onOff_->setState(platform::OnOffButton::kBusy);
  command4_[1]->show();
  command4_[0]->hide();
  chauffe_->setEnabled(false);
  hscroll2_->setFocus();
  // The loop gets this panel; when it returns, the stop button's visibility tells whether the
  // window still has to be reset.
  machine::Boucle_Chauffe(machine_, *this);
  // A loop that ended by itself (no port, no card) leaves the window as its
  // stop button would.
  if (Command4Visible(1)) StopCalibrationHeating();
}

void HeatingPanel::StopCalibrationHeating() {
  chauffe_->setEnabled(true);
  // Also puts the input-watch buttons back to their start state, showing Command4(2) and hiding
  // Command4(3).
  machine::Chauffe_Off(machine_);
  command4_[1]->hide();
  command4_[0]->show();
  onOff_->setState(platform::OnOffButton::kOff);
  command4_[2]->show();
  command4_[3]->hide();
}

void HeatingPanel::StartInputWatch() {
  label42_->show();
  command4_[2]->hide();
  command4_[3]->show();
  // Same pattern as calibration heating: when the loop returns with its stop button still showing,
  // the buttons and label are reset.
  machine::Surveille_Entrees(machine_, *this);
  if (Command4Visible(3)) StopInputWatch();
}

void HeatingPanel::StopInputWatch() {
  label42_->hide();
  command4_[2]->show();
  command4_[3]->hide();
}

bool HeatingPanel::Command4Visible(int index) const {
  // at() throws std::out_of_range for an index outside 0..3.
  return !command4_.at(static_cast<std::size_t>(index))->isHidden();
}

// Lets the calibration bar's value drive the heating bar, with the same chain as
// OnCalibrationChanged.
void HeatingPanel::FollowCalibration() { hscroll11_->setValue(hscroll2_->value()); }

// The same percentage that Indice shows.
int HeatingPanel::HeatingPercentage() const {
  return Pourcentage(hscroll11_->value(), hscroll11_->maximum());
}

void HeatingPanel::SetLabel42(const std::string& text) {
  label42_->setText(QString::fromStdString(text));
}

void HeatingPanel::SetText11(const std::string& text) {
  text11_->setText(QString::fromStdString(text));
}

}  // namespace ui
