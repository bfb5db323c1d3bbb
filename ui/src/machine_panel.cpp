/*
 * Builds the machine box. It holds three numeric fields for width, length and tower height,
 * created as hosted controls by ProgID, plus a motor-side list and two pairs of options for wings
 * and end stops. Each field gets a FieldSite whose Change event runs TidyAndStore, which tidies
 * the text, writes the record and calls carteMachine_ so the caller can redraw. The Show methods
 * refill the widgets from the record. The list and options store only on user actions, except that
 * ShowMotorSide raises activated itself. The destructor detaches every site from its control.
 */
#include "ui/machine_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/control.h"
#include "platform/dispatch.h"
#include "platform/hosted_control.h"
#include "platform/qt_font.h"
#include "ui/designed_controls.h"

namespace ui {
namespace {

// Matches the two items added to motorSide_; ShowMotorSide treats any other Position_Moteur as no
// choice.
constexpr int kMotorSideCount = 2;  // "AR", "AV"
constexpr const char* kNumericFieldProgId = "NUMBOX.UserControl1";
// The dispatch id of the field's Change event; FieldSite ignores every other id.
constexpr std::int32_t kChangeEvent = 1;

// The enumerator's value is used directly as the index into sites_ and fields_, so the enumerators
// must map onto those slots.
std::size_t IndexOf(DimensionField field) { return static_cast<std::size_t>(field); }

QRadioButton* NewOption(const QString& caption, const QString& tip, QWidget* frame,
                        QHBoxLayout* layout) {
  auto* option = new QRadioButton(caption, frame);
  option->setToolTip(tip);
  layout->addWidget(option);
  return option;
}

}  // namespace

// All three fields read this same design, so they share one minimum, maximum and step.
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
  FieldSite(MachinePanel& panel, DimensionField field) : panel_(panel), field_(field) {}
  void OnEvent(std::int32_t dispid, std::string_view) override {
    if (dispid == kChangeEvent) panel_.TidyAndStore(field_);
  }
  // The hosted field takes the panel's current font each time it asks.
  platform::Object AmbientFont() override {
    return platform::MakeFont(platform::FontDescOf(panel_.font()));
  }

 private:
  MachinePanel& panel_;
  DimensionField field_;
};

MachinePanel::MachinePanel(config::Configuration& record, platform::ControlTable& controls,
                           std::function<void()> carteMachine, QWidget* parent)
    : QWidget(parent), record_(record), carteMachine_(std::move(carteMachine)) {
  auto* frame =
      AddFrame(controls, "Frame6", QStringLiteral("Caractéristiques de la Machine"), this);
  auto* form = new QFormLayout(frame);
  const struct {
    DimensionField field;
    const char* label;
    const char* caption;
    const char* name;
    const char* tip;
  } kDimensions[] = {
      {DimensionField::Largeur, "Label22", "Largeur Machine  (mm)", "Text7",
       "Largeur entre les deux potences, en mm"},
      {DimensionField::Longueur, "Label23", "Longueur Machine (mm)", "Text6",
       "Course des chariots X, en mm"},
      {DimensionField::Hauteur, "Label24", "Hauteur Potences  (mm)", "Text8",
       "Hauteur des potences, course des chariots Y, en mm"},
  };
  for (const auto& dimension : kDimensions) {
    QLabel* label =
        AddLabel(controls, dimension.label, QString::fromLatin1(dimension.caption), frame);
    platform::Object object;
    // A failed creation leaves object empty. The check below then skips that field: its row is
    // left out and its slot stays null, which HasDimensionFields reports.
    try {
      object = platform::com::CreateObject(kNumericFieldProgId);
    } catch (const std::exception&) {
    }
    platform::com::ControlObject* control = platform::com::AsControl(object);
    QWidget* widget = platform::WidgetOf(object);
    if (control == nullptr || widget == nullptr) continue;
    const std::size_t index = IndexOf(dimension.field);
    // The site is owned by sites_ for the panel's lifetime, and the destructor removes it from the
    // control.
    sites_[index] = std::make_unique<FieldSite>(*this, dimension.field);
    control->SetSite(sites_[index].get());
    control->ReadProperties(DimensionFieldDesign());
    fields_[index] = std::move(object);
    widget->setToolTip(QString::fromUtf8(dimension.tip));
    controls.Add(widget, QString::fromLatin1(dimension.name));
    form->addRow(label, widget);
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
  // Both end-stop options share the name Option8, with index 0 for On and 1 for Off.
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

  // Click = activated (the user's choice); ShowMotorSide raises it too.
  connect(motorSide_, &QComboBox::activated, this, [this](int index) {
    // Stores the picked index and redraws through carteMachine_. ShowMotorSide emits this only for
    // index 0 or 1.
    record_.Position_Moteur = index;
    carteMachine_();
  });
  // The wings store on the user's click only, so a refill never rewrites
  // Panneau_Moteur (a loaded 5 still shows "D/G" and stays 5).
  connect(wingsLeftRight_, &QRadioButton::clicked, this, [this] { record_.Panneau_Moteur = 0; });
  connect(wingsRightLeft_, &QRadioButton::clicked, this, [this] { record_.Panneau_Moteur = 1; });
  // Either click stores whether On is checked, so clicking Off stores false.
  for (QRadioButton* option : {endStopsOn_, endStopsOff_}) {
    connect(option, &QRadioButton::clicked, this,
            [this] { record_.Butees = endStopsOn_->isChecked(); });
  }
}

// Detaching the sites here stops a control from calling back into a FieldSite or a panel that is
// being destroyed.
MachinePanel::~MachinePanel() {
  for (const platform::Object& object : fields_) {
    if (platform::com::ControlObject* control = platform::com::AsControl(object)) {
      control->SetSite(nullptr);
    }
  }
}

// False when any hosted field could not be created.
bool MachinePanel::HasDimensionFields() const {
  return std::all_of(fields_.begin(), fields_.end(),
                     [](const platform::Object& object) { return object != nullptr; });
}

const platform::Object& MachinePanel::DimensionControl(DimensionField field) const {
  return fields_[IndexOf(field)];
}

void MachinePanel::ShowDimensions() {
  for (DimensionField field : kDimensionFields) ShowDimension(field, DimensionText(record_, field));
}

// Setting a new text raises the field's Change, which tidies and stores; an
// unchanged text raises nothing, so the tidy runs here.
void MachinePanel::ShowDimension(DimensionField field, const std::string& text) {
  const platform::Object& object = DimensionControl(field);
  if (object == nullptr) return;
  if (TextOf(field) == text) {
    TidyAndStore(field);
  } else {
    platform::SetProperty(*object, "Text", text);
  }
}

std::string MachinePanel::TextOf(DimensionField field) const {
  return platform::GetProperty(*DimensionControl(field), "Text").toString();
}

void MachinePanel::TidyAndStore(DimensionField field) {
  const platform::Object& object = DimensionControl(field);
  if (object == nullptr) return;
  const std::string text = TextOf(field);
  const Dimension tidy = TidyDimension(text, field == DimensionField::Largeur);
  // A rewrite raises Change again, and that pass stores what the field ends
  // up showing (the field's own limits may rewrite it once more); storing
  // this pass's value afterwards would leave the record behind the field.
  // A text below the minimum is the field's own to raise: a rewrite from
  // here would cut short a number the user is still typing.
  if (text != tidy.text && !tidy.belowMinimum) {
    platform::SetProperty(*object, "Text", tidy.text);
    return;
  }
  // Here the text equals tidy.text, or it lies below the minimum, in which case the raw text is
  // stored and StoreDimension tidies it again.
  StoreDimension(record_, field, text);
  // Runs after every store, including the direct call from ShowDimension, so each refill also
  // redraws.
  carteMachine_();
}

void MachinePanel::ShowMotorSide() {
  const int index = record_.Position_Moteur;
  // An out-of-range value clears the selection and touches neither the record nor the drawing.
  if (index < 0 || index >= kMotorSideCount) {
    motorSide_->setCurrentIndex(-1);
    return;
  }
  motorSide_->setCurrentIndex(index);
  // setCurrentIndex does not raise activated, so the signal is emitted by hand to store the index
  // and redraw as a user's pick would.
  emit motorSide_->activated(index);
}

void MachinePanel::ShowWings() {
  // setChecked does not raise clicked, so showing the wings leaves Panneau_Moteur as loaded.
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
