/*
 * Builds a window around a hosted TUMBLER control and drives it only through its members by name.
 * The constructor makes the window the control's site and initialises the control's properties
 * before reading Min, Max and Caption, so the editors start from the control's own values. Spin
 * boxes and check boxes write Min, Max, Enabled and Visible back by name. Each Change event
 * reaching OnEvent is counted, and Caption is read again.
 */
#include "tumbler_demo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/dispatch.h"
#include "platform/hosted_control.h"

namespace vktumbler {

namespace {

QSpinBox* NewLimit(int value) {
  auto* box = new QSpinBox;
  // The upper bound keeps the casts to std::int16_t in the handlers below from wrapping.
  box->setRange(0, 32767);  // a 16-bit integer; Min refuses negatives anyway
  box->setValue(value);
  return box;
}

}  // namespace

TumblerDemo::TumblerDemo(platform::Object tumbler, QWidget* parent)
    : QWidget(parent), tumbler_(std::move(tumbler)), control_(platform::com::AsControl(tumbler_)) {
  setWindowTitle(QStringLiteral("vktumbler - ProjetTUMBLER.TUMBLER"));
  // The window becomes the control's site so the control's events reach OnEvent; the destructor
  // clears this again.
  control_->SetSite(this);
  control_->InitProperties();

  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QStringLiteral(
      "Cliquez sur une flèche pour changer la valeur de 1 ; maintenez-la enfoncée : "
      "après une seconde, la valeur défile jusqu'à Min ou Max. On ne tape que des chiffres."));
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* row = new QHBoxLayout;
  row->addWidget(platform::WidgetOf(tumbler_));
  row->addStretch();
  layout->addLayout(row);

  value_ = new QLabel;
  changes_ = new QLabel;
  // Read after InitProperties, so the spin boxes show the initialised limits.
  auto* minimum = NewLimit(platform::GetProperty(*tumbler_, "Min").toInt32());
  auto* maximum = NewLimit(platform::GetProperty(*tumbler_, "Max").toInt32());
  auto* enabled = new QCheckBox(QStringLiteral("Enabled"));
  // Initial values are set before the connects below, so building the window sends nothing to the
  // control.
  enabled->setChecked(true);
  auto* visible = new QCheckBox(QStringLiteral("Visible"));
  visible->setChecked(true);
  auto* about = new QPushButton(QStringLiteral("À propos..."));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Caption :"), value_);
  form->addRow(QStringLiteral("Change :"), changes_);
  form->addRow(QStringLiteral("Min :"), minimum);
  form->addRow(QStringLiteral("Max :"), maximum);
  form->addRow(enabled);
  form->addRow(visible);
  form->addRow(about);
  layout->addLayout(form);

  // Everything goes through the control's members by name.
  connect(minimum, &QSpinBox::valueChanged, this, [this](int value) {
    platform::SetProperty(*tumbler_, "Min", static_cast<std::int16_t>(value));
  });
  connect(maximum, &QSpinBox::valueChanged, this, [this](int value) {
    platform::SetProperty(*tumbler_, "Max", static_cast<std::int16_t>(value));
  });
  connect(enabled, &QCheckBox::toggled, this,
          [this](bool on) { platform::SetProperty(*tumbler_, "Enabled", on); });
  connect(visible, &QCheckBox::toggled, this,
          [this](bool on) { platform::SetProperty(*tumbler_, "Visible", on); });
  connect(about, &QPushButton::clicked, this, [this] { platform::CallByName(*tumbler_, "About"); });
  ShowValue();
}

// Clears the site before the window is destroyed, so the control no longer holds a pointer to it.
TumblerDemo::~TumblerDemo() { control_->SetSite(nullptr); }

// The dispatch id is ignored; events are matched by name only.
void TumblerDemo::OnEvent(std::int32_t, std::string_view name) {
  if (name != "Change") return;
  ++changeCount_;
  ShowValue();
}

void TumblerDemo::ShowValue() {
  // Caption is read back from the control each time rather than cached.
  value_->setText(QString::fromStdString(platform::GetProperty(*tumbler_, "Caption").toString()));
  changes_->setText(QString::number(changeCount_));
}

}  // namespace vktumbler
