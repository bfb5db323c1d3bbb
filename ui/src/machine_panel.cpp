#include "ui/machine_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/control.h"
#include "platform/dispatch.h"
#include "platform/hosted_control.h"
#include "platform/numtext.h"
#include "platform/qt_font.h"
#include "ui/field_rules.h"

namespace ui {
namespace {

constexpr int kMotorSideCount = 2;  // "AR", "AV"
constexpr const char* kNumericFieldProgId = "NUMBOX.UserControl1";
constexpr std::int32_t kChangeEvent = 1;

std::size_t IndexOf(MachinePanel::Field field) { return static_cast<std::size_t>(field); }

QGroupBox* NewOptionFrame(const QString& caption, QRadioButton* first, QRadioButton* second,
                          QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  auto* layout = new QHBoxLayout(frame);
  first->setParent(frame);
  second->setParent(frame);
  layout->addWidget(first);
  layout->addWidget(second);
  return frame;
}

}  // namespace

platform::PropertyBag DimensionFieldDesign() {
  platform::PropertyBag design;
  design.WriteProperty("Maximum", kDimensionMaximum, 100.0);
  design.WriteProperty("Minimum", kDimensionMinimum, 1.0);
  design.WriteProperty("Pas", kDimensionStep, 1.0);
  design.WriteProperty("Enabled", true, false);
  return design;
}

// The window's side of one dimension field: its Change runs the tidy.
class MachinePanel::FieldSite final : public platform::com::ControlSite {
 public:
  FieldSite(MachinePanel& panel, Field field) : panel_(panel), field_(field) {}
  void OnEvent(std::int32_t dispid, std::string_view) override {
    if (dispid == kChangeEvent) panel_.TidyAndStore(field_);
  }
  platform::Object AmbientFont() override {
    return platform::MakeFont(platform::FontDescOf(panel_.font()));
  }

 private:
  MachinePanel& panel_;
  Field field_;
};

MachinePanel::MachinePanel(config::Configuration& record, platform::ControlTable& controls,
                           std::function<void()> carteMachine, QWidget* parent)
    : QWidget(parent), record_(record), carteMachine_(std::move(carteMachine)) {
  auto* frame = new QGroupBox(QStringLiteral("Caractéristiques de la Machine"), this);
  auto* form = new QFormLayout(frame);
  static constexpr struct {
    Field field;
    const char* name;
    const char* caption;
  } kFields[] = {{Field::Largeur, "Text7", "Largeur Machine  (mm)"},
                 {Field::Longueur, "Text6", "Longueur Machine (mm)"},
                 {Field::Hauteur, "Text8", "Hauteur Potences  (mm)"}};
  for (const auto& f : kFields) {
    platform::Object object;
    try {
      object = platform::com::CreateObject(kNumericFieldProgId);
    } catch (const std::exception&) {
    }
    platform::com::ControlObject* control = platform::com::AsControl(object);
    QWidget* widget = platform::WidgetOf(object);
    if (control == nullptr || widget == nullptr) continue;
    const std::size_t index = IndexOf(f.field);
    sites_[index] = std::make_unique<FieldSite>(*this, f.field);
    control->SetSite(sites_[index].get());
    control->ReadProperties(DimensionFieldDesign());
    fields_[index] = std::move(object);
    form->addRow(QString::fromUtf8(f.caption), widget);
    controls.Add(widget, QString::fromLatin1(f.name));
  }
  motorSide_ = new QComboBox(frame);
  motorSide_->addItems({"AR", "AV"});
  form->addRow(QStringLiteral("Moteurs :"), motorSide_);
  wingsLeftRight_ = new QRadioButton(QStringLiteral("G/D"));
  wingsRightLeft_ = new QRadioButton(QStringLiteral("D/G"));
  endStopsOn_ = new QRadioButton(QStringLiteral("On"));
  endStopsOff_ = new QRadioButton(QStringLiteral("Off"));
  auto* options = new QHBoxLayout;
  options->addWidget(
      NewOptionFrame(QStringLiteral("Ailes"), wingsLeftRight_, wingsRightLeft_, frame));
  options->addWidget(NewOptionFrame(QStringLiteral("Butées"), endStopsOn_, endStopsOff_, frame));
  form->addRow(options);

  controls.Add(motorSide_, QStringLiteral("Combo3"));
  controls.Add(wingsLeftRight_, QStringLiteral("Option6"));
  controls.Add(wingsRightLeft_, QStringLiteral("Option7"));
  controls.Add(endStopsOn_, QStringLiteral("Option8"), 0);
  controls.Add(endStopsOff_, QStringLiteral("Option8"), 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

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

MachinePanel::~MachinePanel() {
  for (const platform::Object& object : fields_) {
    if (platform::com::ControlObject* control = platform::com::AsControl(object)) {
      control->SetSite(nullptr);
    }
  }
}

bool MachinePanel::HasDimensionFields() const {
  return std::all_of(fields_.begin(), fields_.end(),
                     [](const platform::Object& object) { return object != nullptr; });
}

const platform::Object& MachinePanel::DimensionField(Field field) const {
  return fields_[IndexOf(field)];
}

void MachinePanel::ShowDimensions() {
  ShowDimension(Field::Largeur, config::FileText(record_.Largeur));
  ShowDimension(Field::Longueur, platform::NumberText(record_.Longueur));
  ShowDimension(Field::Hauteur, config::FileText(record_.Hauteur));
}

// Setting a new text raises the field's Change, which tidies and stores; an
// unchanged text raises nothing, so the tidy runs here.
void MachinePanel::ShowDimension(Field field, const std::string& text) {
  const platform::Object& object = DimensionField(field);
  if (object == nullptr) return;
  if (TextOf(field) == text) {
    TidyAndStore(field);
  } else {
    platform::SetProperty(*object, "Text", text);
  }
}

std::string MachinePanel::TextOf(Field field) const {
  return platform::GetProperty(*DimensionField(field), "Text").toString();
}

void MachinePanel::TidyAndStore(Field field) {
  const platform::Object& object = DimensionField(field);
  if (object == nullptr) return;
  const Dimension tidy = TidyDimension(TextOf(field), field == Field::Largeur);
  // A rewrite raises Change again, and that pass stores what the field ends
  // up showing (the field's own limits may rewrite it once more); storing
  // this pass's value afterwards would leave the record behind the field.
  if (TextOf(field) != tidy.text) {
    platform::SetProperty(*object, "Text", tidy.text);
    return;
  }
  switch (field) {
    case Field::Largeur:
      record_.Largeur = platform::Variant(tidy.text);
      break;
    case Field::Longueur:
      record_.Longueur = tidy.value;
      break;
    case Field::Hauteur:
      record_.Hauteur = platform::Variant(tidy.text);
      break;
  }
  carteMachine_();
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

}  // namespace ui
