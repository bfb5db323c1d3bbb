/*
 * Builds the motor test window as a grid: one label and one edit per motor, then two stop check
 * boxes and two buttons, each registered in the control table by name and index. User edits,
 * checks and clicks go straight to the model. The model's change listener calls Refresh, which
 * copies the model's texts, check states and tooltip back into the controls. Key presses in the
 * edits pass through the model's key handler first, which may keep, replace or drop the character.
 * Jauge creates the window on first use from the context's model and toggles its visibility.
 */
#include "machine/test_avance.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/lineedit_textbox.h"

namespace machine {

namespace {

QString TextOf(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Qt::Window makes it a top-level window even with a parent, and the stays-on-top hint keeps it
// above the configuration window.
TEST_Avance::TEST_Avance(TestAvanceModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), model_(model) {
  setObjectName("TEST_Avance");
  // The window hands the focus back to the configuration window, and is
  // rarely active: its tooltip shows all the same.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setWindowTitle("Jauge");
  auto* layout = new QGridLayout(this);

  label2_ = new QLabel("Synchro", this);
  controls_.Add(label2_, "Label2");
  layout->addWidget(label2_, 0, 0, 1, 2);
  // Row i + 1 pairs the name of motor i + 1 with its edit, and the edit's index i is the model's
  // field index used by SetText27.
  for (int i = 0; i < TestAvanceModel::kFieldCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const QString motor = QString::fromUtf8(config::MotorName(i + 1));
    label1_[slot] = new QLabel(motor, this);
    text27_[slot] = new QLineEdit(this);
    text27_[slot]->setToolTip(QString::fromUtf8("Position comptée du moteur %1 (mm)").arg(motor));
    text27_[slot]->installEventFilter(this);
    controls_.Add(label1_[slot], "Label1", i);
    controls_.Add(text27_[slot], "Text27", i);
    layout->addWidget(label1_[slot], i + 1, 0);
    layout->addWidget(text27_[slot], i + 1, 1);
    // textEdited fires only on user edits and not on setText, so Refresh's writes do not echo back
    // into the model.
    connect(text27_[slot], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.SetText27(i, text.toStdString()); });
  }

  check1_ = new QCheckBox("Butée sur 0", this);
  check1_->setToolTip("Arrêter le déplacement quand une position passe sous 0");
  check2_ = new QCheckBox("Butée sur Max", this);
  check2_->setToolTip(
      "Arrêter le déplacement quand une position dépasse la longueur (X) ou la hauteur (Y)");
  command1_ = new QPushButton("&RAZ", this);
  command1_->setToolTip("Remettre les quatre positions à 0");
  command2_ = new QPushButton("Ret &0rigine", this);
  command2_->setToolTip("Ramener les quatre moteurs à la position 0");
  controls_.Add(check1_, "Check1");
  controls_.Add(check2_, "Check2");
  controls_.Add(command1_, "Command1");
  controls_.Add(command2_, "Command2");
  layout->addWidget(check1_, 5, 0, 1, 2);
  layout->addWidget(check2_, 6, 0, 1, 2);
  layout->addWidget(command1_, 7, 0);
  layout->addWidget(command2_, 7, 1);

  // clicked fires only on user action and not on setChecked, so Refresh does not loop back into
  // the model either.
  connect(check1_, &QCheckBox::clicked, this,
          [this](bool checked) { model_.SetCheck1(checked ? 1 : 0); });
  connect(check2_, &QCheckBox::clicked, this,
          [this](bool checked) { model_.SetCheck2(checked ? 1 : 0); });
  connect(command1_, &QPushButton::clicked, this, [this] { model_.Command1_Click(); });
  connect(command2_, &QPushButton::clicked, this, [this] { model_.Command2_Click(); });

  // The listener is set before the first Refresh, so every later model change reaches the view,
  // and this call shows the state loaded so far.
  model_.SetChangeListener([this] { Refresh(); });
  Refresh();
}

void TEST_Avance::Refresh() {
  for (int i = 0; i < TestAvanceModel::kFieldCount; ++i) {
    QLineEdit* edit = Text27(i);
    const QString text = TextOf(model_.Text27(i));
    // Text is written only when it differs, because setText moves the cursor and clears the edit's
    // undo history even when the text is the same.
    if (edit->text() != text) edit->setText(text);
  }
  check1_->setChecked(model_.Check1() == 1);
  check2_->setChecked(model_.Check2() == 1);
  // The tooltip is rebuilt only when the model's text has changed since it was last shown, and an
  // empty text removes it.
  if (model_.ToolTip() != toolTip_) {
    toolTip_ = model_.ToolTip();
    // As a paragraph, so that a long notice wraps.
    setToolTip(toolTip_.empty() ? QString() : "<p>" + TextOf(toolTip_).toHtmlEscaped() + "</p>");
  }
}

// Gives -1 for any object that is not one of the edits, so the event filter passes such objects
// through untouched.
int TEST_Avance::IndexOf(const QObject* edit) const {
  for (int i = 0; i < TestAvanceModel::kFieldCount; ++i) {
    if (Text27(i) == edit) return i;
  }
  return -1;
}

bool TEST_Avance::eventFilter(QObject* watched, QEvent* event) {
  const int index = IndexOf(watched);
  // Only key presses on the edits are filtered, and everything else takes the default path.
  if (index < 0 || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  if (typed.size() != 1) return false;  // keys without a character are not filtered
  const int keyAscii = typed.at(0).unicode();
  QLineEdit* edit = Text27(index);
  // A verdict equal to keyAscii returns false and lets the edit insert the key itself. Any other
  // non-zero verdict is inserted here in its place, and 0 drops the key.
  const int verdict = model_.Text27_KeyPress(index, keyAscii, platform::MakeTextBox(edit));
  if (verdict == keyAscii) return false;
  if (verdict != 0) {
    {
      const QSignalBlocker quiet(edit);  // one change, told once below
      edit->insert(QString(QChar(verdict)));
    }
    // The model gets the whole edit text with the replacement at the cursor, just as textEdited
    // would pass a typed key.
    model_.SetText27(index, edit->text().toStdString());
  }
  // Returning true consumes the original key press, so it never reaches the edit.
  return true;
}

void Jauge::Toggle(QWidget* configWindow) {
  TEST_Avance& window = Window();
  if (window.isVisible()) {
    window.hide();
    return;
  }
  // The window is shown and raised, and then activation goes back to the configuration window, so
  // typing continues there while this window stays on top.
  window.show();
  window.raise();
  if (configWindow != nullptr) configWindow->activateWindow();
}

// Reports false while the window does not exist yet, and unlike Window() it never creates it.
bool Jauge::IsVisible() const { return window_ != nullptr && window_->isVisible(); }

TEST_Avance& Jauge::Window() {
  // Created once from the context's model, which the context loads on its first request, and kept
  // until the Jauge is destroyed.
  if (window_ == nullptr) window_ = std::make_unique<TEST_Avance>(context_.TestAvance());
  return *window_;
}

}  // namespace machine
