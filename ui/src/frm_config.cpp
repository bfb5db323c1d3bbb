/*
 * Main configuration window. The constructor creates the motion context, USB link and gauge in
 * app_, builds the menus, the two tabs of panels, the jog and heating panels and the status bar,
 * and wires the save, recall and menu actions. Form_Load must run before use: Initialiser creates
 * the utility object and reads the configuration, then the USB link and 3D view are prepared and
 * loaded_ is set. Each window activation shows the record again and rebuilds the model; closing
 * runs Form_Terminate once. The control-named getters and setters give the motion code its view of
 * the panels' widgets.
 */
#include "ui/frm_config.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "lang/frm_hlp.h"
#include "machine/port_control.h"
#include "machine/test_avance_model.h"
#include "platform/component.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "platform/window_procedure.h"
#include "ui/card_panel.h"
#include "ui/heating_panel.h"
#include "ui/image_liste.h"
#include "ui/jog_panel.h"
#include "ui/machine_dimensions.h"
#include "ui/machine_panel.h"
#include "ui/main_loop.h"
#include "ui/motor_panel.h"
#include "ui/pin_panel.h"
#include "ui/port_panel.h"
#include "ui/view_panel.h"
#include "view3d/interaction.h"
#include "view3d/machine_scene.h"

namespace ui {
namespace {

// ProgID of the utility object Initialiser creates; when it cannot be created the load stops.
constexpr const char* kUtilityProgId = "VK_DLL.Bits";
// Default USB write time in seconds, set on the link once the configuration is shown.
constexpr double kDefaultUsbWriteSeconds = 0.0042;

// Start-up steps after the utility object exists go on whatever fails.
template <class Step>
void IgnoringFailure(Step&& step) {
  // Only std::exception is caught; any other thrown type still leaves the step.
  try {
    step();
  } catch (const std::exception&) {
  }
}

// The scene reads the motor positions from the test window's fields.
class TestWindowPositions final : public view3d::PositionBoxes {
 public:
  // Forwards each call to the test window model, so the scene reads and writes the Text27 position
  // fields there; the model must outlive this object.
  explicit TestWindowPositions(machine::TestAvanceModel& model) : model_(model) {}
  std::string Text(int index) const override { return model_.Text27(index); }
  void SetText(int index, const std::string& text) override { model_.SetText27(index, text); }
  double Position(int index) const override { return model_.Position(index); }

 private:
  machine::TestAvanceModel& model_;
};

}  // namespace

FrmConfig::FrmConfig(AppContext& app, QWidget* parent)
    : QMainWindow(parent), app_(app), record_(app.record), ImageListe_(ImageListe()) {
  // Order matters: the machine context takes the record, port and this window, the USB link takes
  // the context, and the context then gets a pointer back to the link before the gauge is built on
  // it.
  app_.frmConfig = this;
  app_.machine = std::make_unique<machine::MachineContext>(record_, app_.port, *this, app_.pump);
  app_.usb =
      std::make_unique<machine::UsbLink>(*app_.machine, app_.hid, *this, &platform::SetWindowLongA);
  app_.machine->usb = app_.usb.get();
  app_.jauge = std::make_unique<machine::Jauge>(*app_.machine);
  setObjectName(QStringLiteral("FrmConfig"));
  setWindowTitle(QStringLiteral("Configuration"));
  menus_ = BuildMenus(*this, controls_);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  tabs_ = new QTabWidget(central);
  controls_.Add(tabs_, QStringLiteral("SSTab1"));

  auto* connections = new QWidget(tabs_);
  tabs_->addTab(connections, QStringLiteral("Connexions Parallèle DB25"));
  tabs_->setTabToolTip(0, QStringLiteral("Broches du port parallèle, moteurs et port"));
  // Both tab pages share the name Onglet and are told apart by the indexes 0 and 1.
  controls_.Add(connections, QStringLiteral("Onglet"), 0);
  auto* connectionsLayout = new QVBoxLayout(connections);
  auto* top = new QHBoxLayout;
  pins_ = new PinPanel(record_, controls_, connections);
  motors_ = new MotorPanel(record_, controls_, connections);
  port_ = new PortPanel(record_, app_.port, controls_, connections);
  top->addWidget(pins_);
  top->addWidget(motors_, 0, Qt::AlignTop);
  connectionsLayout->addLayout(top);
  connectionsLayout->addWidget(port_);
  connectionsLayout->addStretch();

  auto* cardTable = new QWidget(tabs_);
  tabs_->addTab(cardTable, QStringLiteral("Carte / Table"));
  tabs_->setTabToolTip(1, QStringLiteral("Vue 3D, carte d'interface et dimensions de la machine"));
  controls_.Add(cardTable, QStringLiteral("Onglet"), 1);
  auto* cardLayout = new QHBoxLayout(cardTable);
  view_ = new ViewPanel(
      app_.view, controls_, [this](int mode) { RebuildModel(mode); }, cardTable);
  auto* characteristics = new QVBoxLayout;
  card_ = new CardPanel(record_, controls_, cardTable);
  machine_ = new MachinePanel(
      record_, controls_, [this] { Carte_Machine(); }, cardTable);
  characteristics->addWidget(card_);
  characteristics->addWidget(machine_);
  characteristics->addStretch();
  cardLayout->addWidget(view_, 1);
  cardLayout->addLayout(characteristics);

  jog_ = new JogPanel(record_, *app_.machine, controls_, central);
  heating_ = new HeatingPanel(record_, *app_.machine, ImageListe_, controls_, central);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(jog_);
  bottom->addWidget(heating_);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  setCentralWidget(central);
  status_ = BuildStatusBar(*this, ImageListe_, controls_);

  mainLoop_ = new MainLoop(
      record_, [this] { view_->picture()->ServeRedraw(); }, this);
  ConnectMenus();
  // Save and recall hand this window to the store, which reads the fields through TakeValues and
  // the other accessors.
  connect(port_->saveButton(), &QPushButton::clicked, this,
          [this] { app_.store.Sauver_Configuration(*this); });
  connect(port_->recallButton(), &QPushButton::clicked, this,
          [this] { app_.store.Rappeler_Origine(*this); });
}

// The gauge and the link are built on the machine context, so they are reset before it.
FrmConfig::~FrmConfig() {
  // The motion context, the USB link and the test window refer to this window.
  app_.jauge.reset();
  app_.usb.reset();
  app_.machine.reset();
  // The shared pointer is cleared only when it still points at this window.
  if (app_.frmConfig == this) app_.frmConfig = nullptr;
}

bool FrmConfig::Form_Load() {
  // A failed initialisation returns before loaded_ is set, so activation, termination and model
  // rebuilds stay inert.
  if (!Initialiser()) return false;
  // The designed size is in twips and is converted to pixels.
  resize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
  tabs_->setCurrentIndex(0);
  app_.usb->Connexion_USB(platform::HandleOf(this));
  view_->PreparePicture();
  // The view gets the utility object that Initialiser created.
  app_.view.Bits = record_.Bits;
  view3d::PrepareView(app_.view);
  heating_->ShowInputImage(machine::kPictureInputOff);
  // Lets the first Form_Activate start the main loop.
  firstActivation_ = true;
  loaded_ = true;
  return true;
}

bool FrmConfig::Initialiser() {
  try {
    record_.Bits = platform::com::CreateObject(kUtilityProgId);
  } catch (const std::exception&) {
    // A creation failure is treated like a null object.
    record_.Bits = nullptr;
  }
  const char* missing = nullptr;
  if (record_.Bits == nullptr) {
    missing = "VELKOR.DLL absente";
  } else if (!machine_->HasDimensionFields()) {
    missing = "NUMFIELD absente";  // the three dimension fields are its controls
  }
  if (missing != nullptr) {
    platform::ShowMessage(missing, "VELKOR - ERREUR", platform::Buttons::Ok,
                          platform::Icon::Critical);
    record_.Etat = "";
    return false;
  }
  record_.Port = input32::kBaseLpt1;
  record_.Timer_Chauffe = 250;
  record_.V_Max = platform::Variant(6.0);
  // Etat stays "Loading" while the configuration is read and shown, and is emptied at the end of
  // both the success and the failure path.
  record_.Etat = "Loading";
  IgnoringFailure([this] { app_.store.Lire_Configuration(*this); });
  // Before the user changes anything, not only when the save at quit fails.
  IgnoringFailure([this] { app_.store.TellUnwritablePlace(app_.velkorIniProblem); });
  // The heating duration starts at half the heating timer, taken after the read: with the default
  // 250 it is 125.
  record_.Duree_Chauffe = record_.Timer_Chauffe / 2;
  // Set again before the configuration is shown, whatever the read steps left in Etat.
  record_.Etat = "Loading";
  IgnoringFailure([this] { Afficher_Configuration(); });
  app_.usb->Temps_USB = platform::Currency::FromDouble(kDefaultUsbWriteSeconds);
  // The wire starts unheated; a failure here is ignored like the other start-up steps.
  IgnoringFailure([this] { machine::Chauffe_Off(*app_.machine); });
  heating_->ShowInputImage(machine::kPictureConnected);
  record_.Etat = "";
  return true;
}

void FrmConfig::Form_Activate() {
  // Skipped before the load and after shutdown; activating_ stops re-entry while the steps below
  // run.
  if (!loaded_ || shutDown_ || activating_) return;
  activating_ = true;
  Afficher_Configuration();
  // A stored index too large for a menu index has no entry to select.
  if (const auto language = platform::ToInt32(std::floor(platform::Val(record_.Langue)))) {
    SelectLanguage(*language);
  }
  heating_->AlignCalibration();
  jog_->ShowSpeed();
  jog_->ShowVMax();
  // The card and dimensions are shown once more after Afficher_Configuration, followed by the
  // title and a model rebuild in the current render mode.
  card_->ShowCard();
  machine_->ShowDimensions();
  SetTitle(config::TitleFor(record_.Machine));
  Carte_Machine();
  activating_ = false;
  // The main loop is started only on the first activation after the load.
  if (firstActivation_) {
    firstActivation_ = false;
    mainLoop_->Start();
  }
}

void FrmConfig::Form_Terminate() {
  if (!loaded_ || shutDown_) return;
  // Set first, so a second close or a later activation does nothing.
  shutDown_ = true;
  // Etat "FIN" and Arret 1 are set before heating and motors are turned off.
  record_.Etat = "FIN";
  record_.Arret = 1;
  IgnoringFailure([this] { machine::Chauffe_Off(*app_.machine); });
  // The wire is never left hot nor the drivers on (on the card: a last motor
  // report with every output off, before the link goes).
  IgnoringFailure([this] { machine::Moteurs_Off(*app_.machine); });
  {
    // One batch: a read-only VELKOR.INI is reported once, not per key.
    const config::ConfigStore::WriteBatch batch = app_.store.BeginWrites();
    // Both writes happen inside the batch, which ends at the closing brace before the USB link is
    // disconnected.
    IgnoringFailure([this] { app_.store.Sauver_Configuration(*this); });
    IgnoringFailure([this] { app_.store.Ecrire_Projet(); });
  }
  IgnoringFailure([this] { app_.usb->Deconnexion_USB(); });
  // Runs after the link is disconnected.
  mainLoop_->Turn();
}

void FrmConfig::Quitter() { close(); }

// Ticks only the entry at index; an index outside 0..2 unticks all three.
void FrmConfig::CheckLanguageEntry(int index) {
  for (std::size_t entry = 0; entry < menus_.IM_LANGUAGE.size(); ++entry) {
    menus_.IM_LANGUAGE[entry]->setChecked(static_cast<int>(entry) == index);
  }
}

void FrmConfig::SelectLanguage(int index) {
  // The test window is fetched through the gauge so its registered controls are translated along
  // with this window's.
  machine::TEST_Avance& testWindow = app_.jauge->Window();  // created hidden if need be
  app_.languages.IM_LANGUAGE_Click(index, *this,
                                   {{this, &controls_}, {&testWindow, &testWindow.controls()}});
}

void FrmConfig::ShowAbout() {
  // Modal: exec returns only when the about box is closed.
  lang::FrmHlp about(app_.languages, *app_.desktop, this);
  about.exec();
}

// Both read or set the jog panel's speed scroll bar.
int FrmConfig::JogSpeedMaximum() const { return jog_->speed()->maximum(); }

void FrmConfig::SetJogSpeedValue(int value) { jog_->speed()->setValue(value); }

void FrmConfig::SetTitle(const std::string& title) {
  setWindowTitle(QString::fromStdString(title));
}

// Collects what the store reads back from the window: pin texts, step counts, inversions,
// millimetres and the port choice.
config::WindowValues FrmConfig::TakeValues() const {
  config::WindowValues values;
  values.pinLists = pins_->pinTexts();
  values.nbPas = motors_->stepCountTexts();
  values.inv = pins_->inversions();
  values.mm = motors_->millimetreTexts();
  values.lpt1Selected = port_->lpt1Selected();
  return values;
}

// ShowTimerExterne runs after ShowCard, so the box shows the record's Timer_Externe even for a
// BB2001 card, where it stays disabled.
void FrmConfig::Afficher_Configuration() {
  pins_->ShowPins();
  motors_->ShowStepCounts();
  // Inversions get the USB link's pin layout step as their callback.
  pins_->ShowInversions([this] { app_.usb->Brochage_USB(); });
  motors_->ShowMillimetres();
  machine_->ShowDimensions();
  card_->ShowCard();
  port_->ShowPort();
  card_->ShowTimerExterne();
  machine_->ShowMotorSide();
  machine_->ShowWings();
  pins_->ShowSidePins();
  machine_->ShowEndStops();
}

bool FrmConfig::IsVisible() const { return isVisible(); }

// Value, minimum and maximum of the jog speed bar, in that order.
machine::ScrollBarState FrmConfig::HScroll1() const {
  const QScrollBar* speed = jog_->speed();
  return {speed->value(), speed->minimum(), speed->maximum()};
}

void FrmConfig::SetIndice1(const std::string& text) {
  jog_->speedLabel()->setText(QString::fromStdString(text));
}

std::string FrmConfig::Indice() const { return heating_->indice()->text().toStdString(); }

int FrmConfig::HScroll11() const { return heating_->heating()->value(); }

// The on/off button's own state number.
int FrmConfig::PB_Chauffe() const { return heating_->onOff()->state(); }

void FrmConfig::SetPB_Chauffe(int state) { heating_->onOff()->setState(state); }

std::string FrmConfig::Text12() const { return jog_->leftDistance()->text().toStdString(); }

std::string FrmConfig::Text9() const { return jog_->rightDistance()->text().toStdString(); }

int FrmConfig::Check10() const { return jog_->synchroniser()->isChecked() ? 1 : 0; }

int FrmConfig::Check11() const { return jog_->guillotine()->isChecked() ? 1 : 0; }

// Yellow sets a yellow background; any other colour clears the style sheet.
void FrmConfig::SetCommand2Colour(machine::StopButtonColour colour) {
  jog_->stop()->setStyleSheet(colour == machine::StopButtonColour::Yellow
                                  ? QStringLiteral("background-color: rgb(255, 255, 0);")
                                  : QString());
}

void FrmConfig::StopCalibrationHeating() { heating_->StopCalibrationHeating(); }

void FrmConfig::Carte_Machine() { RebuildModel(view_->renderMode()); }

void FrmConfig::SetStatusText(int panel, const std::string& text) {
  status_->SetPanelText(panel, QString::fromStdString(text));
}

void FrmConfig::SetStatusPicture(int panel, int picture) {
  status_->SetPanelPicture(panel, picture);
}

void FrmConfig::SetLedEntree(int picture) { heating_->ShowInputImage(picture); }

// Not wrapped in IgnoringFailure, so an exception from the read reaches the caller and the
// configuration is not shown again.
void FrmConfig::Relire_Configuration() {
  app_.store.Lire_Configuration(*this);
  Afficher_Configuration();
}

void FrmConfig::RebuildModel(int renderMode) {
  if (!loaded_) return;  // the view exists from the load on
  // Lives only for this call, over the test window's model.
  TestWindowPositions positions(app_.machine->TestAvance());
  view3d::Carte_Machine(app_.view, MachineDimensionsOf(record_), positions, renderMode,
                        *view_->picture());
}

bool FrmConfig::event(QEvent* event) {
  // The base class handles the event first; Form_Activate then runs on every WindowActivate, and
  // the base result is returned.
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void FrmConfig::closeEvent(QCloseEvent* event) {
  // Closing is always accepted once Form_Terminate has run, then programEnded is emitted.
  Form_Terminate();
  event->accept();
  emit programEnded();
}

void FrmConfig::ConnectMenus() {
  connect(menus_.IM_QUIT, &QAction::triggered, this, &FrmConfig::Quitter);
  connect(menus_.IM_SELECT_TABLE, &QAction::triggered, this, &FrmConfig::SelectTable);
  connect(menus_.IM_ADD_TABLE, &QAction::triggered, this,
          [this] { app_.store.Ecrire_Table(*this, config::TableWrite::New); });
  connect(menus_.IM_ORIGINE, &QAction::triggered, this,
          [this] { app_.store.Rappeler_Origine(*this); });
  connect(menus_.IM_Jauge_Show, &QAction::triggered, this, [this] { app_.jauge->Toggle(this); });
  connect(menus_.MN_About, &QAction::triggered, this, &FrmConfig::ShowAbout);
  // Each language entry selects the language of its own index.
  for (std::size_t index = 0; index < menus_.IM_LANGUAGE.size(); ++index) {
    connect(menus_.IM_LANGUAGE[index], &QAction::triggered, this,
            [this, index] { SelectLanguage(static_cast<int>(index)); });
  }
}

void FrmConfig::SelectTable() {
  // Etat is "Loading" while a chosen table is read, then emptied.
  record_.Etat = "Loading";
  app_.store.Lire_Table(*this, config::TableRead::Choose);
  record_.Etat = "";
}

}  // namespace ui
