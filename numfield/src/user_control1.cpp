/*
 * A numeric field: a line edit with round plus and minus buttons over its right end, all inside a
 * frame sized in twips. Each text change raises Change, then applies the tidy steps; for typed
 * text, steps that wait while typing are held until editing finishes, and settingText_ marks text
 * the control sets itself. Keys pass the integer or decimal check first. A click steps by Pas and
 * clamps to the limits, while holding a button runs a timer whose interval gives the direction of
 * steps of one.
 */
#include "numfield/user_control1.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <cstdint>

#include "numfield/key_checks.h"
#include "numfield/layout.h"
#include "platform/hosted_control.h"
#include "platform/key_filter.h"
#include "platform/lineedit_textbox.h"
#include "platform/numtext.h"
#include "platform/ole_color.h"
#include "platform/qt_font.h"
#include "platform/qt_timer.h"
#include "platform/round_button.h"

namespace numfield {

namespace {

QRect PixelsOf(const TwipRect& r) {
  return {platform::PixelsOf(r.left), platform::PixelsOf(r.top), platform::PixelsOf(r.width),
          platform::PixelsOf(r.height)};
}

Qt::Alignment QtAlignmentOf(int alignment) {
  switch (alignment) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

UserControl1::UserControl1(QWidget* parent)
    : QWidget(parent), timer1_(platform::MakeTimer()), foreColor_(platform::kSystemWindowText) {
  frame1_ = new QWidget(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  text1_ = new QLineEdit(QStringLiteral("100"), frame1_);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setAccessibleName(QStringLiteral("Text1"));
  // Index 0 is the plus button and 1 the minus; StepClick and StartRepeat read this index as the
  // direction.
  static constexpr const char* kCaptions[] = {"+", "-"};
  for (int index = 0; index < 2; ++index) {
    auto* button = new platform::RoundButton(QString::fromLatin1(kCaptions[index]), frame1_);
    button->setObjectName(QStringLiteral("Picture1"));
    button->setProperty("vkIndex", index);
    button->setAccessibleName(QString::fromLatin1(kCaptions[index]));
    // The text spans the whole frame, so the buttons are raised to stay above it.
    button->raise();
    picture1_[static_cast<std::size_t>(index)] = button;
    connect(button, &QAbstractButton::pressed, this, [this, index] { StartRepeat(index); });
    connect(button, &QAbstractButton::released, this, &UserControl1::StopRepeat);
    connect(button, &QAbstractButton::clicked, this, [this, index] { StepClick(index); });
  }
  font_ = platform::FontDescOf(text1_->font());
  ApplyPalette();
  SetAlignment(alignment_);
  setFocusProxy(text1_);
  // The height is fixed from the design-width layout; only the width follows resizes, through
  // resizeEvent and LayOutParts.
  setFixedHeight(platform::PixelsOf(LayOut(kDesignWidth).controlHeight));
  resize(platform::PixelsOf(kDesignWidth), height());
  LayOutParts();

  timer1_->SetHandler([this] { RepeatTick(); });
  platform::InstallKeyFilter(text1_, [this](int keyAscii) { return KeyVerdict(keyAscii); });
  text1_->installEventFilter(this);
  connect(text1_, &QLineEdit::textChanged, this, &UserControl1::OnTextChanged);
  connect(text1_, &QLineEdit::editingFinished, this, &UserControl1::TidyTypedText);
}

UserControl1::~UserControl1() = default;

// Limits and step are kept as number text, which the tidy rules read back through FieldNumber.
void UserControl1::SetMinimum(double value) { values_.minimum = platform::NumberText(value); }
void UserControl1::SetMaximum(double value) { values_.maximum = platform::NumberText(value); }
void UserControl1::SetPas(double value) { values_.pas = platform::NumberText(value); }

QString UserControl1::Text() const { return text1_->text(); }

void UserControl1::SetText(const QString& text) { SetFieldText(text); }

void UserControl1::SetAlignment(int alignment) {
  alignment_ = alignment;
  text1_->setAlignment(QtAlignmentOf(alignment));
}

void UserControl1::SetBackColor(std::uint32_t colour) {
  backColor_ = colour;
  ApplyPalette();
}

void UserControl1::SetForeColor(std::uint32_t colour) {
  foreColor_ = colour;
  ApplyPalette();
}

void UserControl1::SetFont(const platform::FontDesc& font) {
  font_ = font;
  text1_->setFont(platform::QFontOf(font));
}

bool UserControl1::Enabled() const { return text1_->isEnabled(); }

void UserControl1::SetEnabled(bool enabled) {
  text1_->setEnabled(enabled);
  SetStepButtonsEnabled(enabled);
}

bool UserControl1::Locked() const { return text1_->isReadOnly(); }

void UserControl1::SetLocked(bool locked) { text1_->setReadOnly(locked); }

void UserControl1::SetStepButtonsEnabled(bool enabled) {
  for (platform::RoundButton* button : picture1_) button->setEnabled(enabled);
}

QSize UserControl1::sizeHint() const {
  return {platform::PixelsOf(kDesignWidth), platform::PixelsOf(LayOut(kDesignWidth).controlHeight)};
}

platform::Object UserControl1::TextBox() const { return platform::MakeTextBox(text1_); }

void UserControl1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutParts();
}

void UserControl1::LayOutParts() {
  // Recomputed from the current width in twips, so the buttons stay at the right edge after each
  // resize.
  const Layout layout = LayOut(platform::TwipsOf(width()));
  frame1_->setGeometry(PixelsOf(layout.frame));
  text1_->setGeometry(PixelsOf(layout.text));
  picture1_[0]->setGeometry(PixelsOf(layout.plus));
  picture1_[1]->setGeometry(PixelsOf(layout.minus));
}

bool UserControl1::eventFilter(QObject* watched, QEvent* event) {
  // Click fires only for a left release inside the edit, so a press dragged out of it does not
  // count.
  if (watched == text1_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      text1_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    emit Click();
  }
  return QWidget::eventFilter(watched, event);
}

void UserControl1::OnTextChanged() {
  const bool typed = settingText_ == 0;
  // A Change handler may destroy this control; the guard stops the tidy steps then.
  const QPointer<UserControl1> alive(this);
  emit Change();
  if (alive == nullptr) return;
  for (TidyStep step : kTidySteps) {
    // Typed text skips the steps that wait while typing; text the control set runs them all.
    if (!(typed && WaitsWhileTyping(step))) SetTextIfTidy(step);
  }
}

void UserControl1::SetFieldText(const QString& text) {
  // A counter, not a flag, because setting text fires OnTextChanged, whose tidy steps call this
  // again before the outer call returns.
  ++settingText_;
  text1_->setText(text);
  --settingText_;
}

void UserControl1::SetTextIfTidy(TidyStep step) {
  // Each tidied text re-enters OnTextChanged as set text; Tidy giving none for unchanged text ends
  // that chain. Example: "12" with maximum 10 becomes 10, whose next AboveMaximum pass gives none.
  if (const auto tidy = Tidy(step, text1_->text().toStdString(), values_)) {
    SetFieldText(QString::fromStdString(*tidy));
  }
}

// Text1 left or Enter pressed: what waited while the user typed.
void UserControl1::TidyTypedText() {
  for (TidyStep step : kTidySteps) SetTextIfTidy(step);
}

int UserControl1::KeyVerdict(int keyAscii) const {
  if (keyAscii > INT16_MAX) return 0;  // no key of a number
  platform::Variant box = TextBox();
  const auto key = static_cast<std::int16_t>(keyAscii);
  // decimales_ picks the decimal or integer key check; both get negatif_ and the edit as a text
  // box.
  return decimales_ ? Verif_Decimal(key, box, negatif_) : Verif_Integer(key, box, negatif_);
}

void UserControl1::StepClick(int index) {
  // A locked field takes no steps from the buttons.
  if (text1_->isReadOnly()) return;
  const double pas = Pas();
  SetFieldText(
      QString::fromStdString(Stepped(text1_->text().toStdString(), index == 0 ? pas : -pas)));
  SetTextIfTidy(TidyStep::AboveMaximum);
  SetTextIfTidy(TidyStep::BelowMinimum);
}

void UserControl1::StartRepeat(int index) {
  timer1_->SetInterval(index == 0 ? kRepeatUpInterval : kRepeatDownInterval);
  timer1_->SetEnabled(true);
}

void UserControl1::StopRepeat() { timer1_->SetEnabled(false); }

void UserControl1::RepeatTick() {
  if (text1_->isReadOnly()) return;
  double delta = 0;
  // The interval StartRepeat set gives the direction; a tick under any other interval does
  // nothing. Repeats always step by one, not by Pas.
  if (timer1_->Interval() == kRepeatUpInterval) delta = 1;
  if (timer1_->Interval() == kRepeatDownInterval) delta = -1;
  if (delta == 0) return;
  // Set as control text, so OnTextChanged applies every step in kTidySteps to it.
  SetFieldText(QString::fromStdString(Stepped(text1_->text().toStdString(), delta)));
}

void UserControl1::ApplyPalette() {
  // Starts from the edit's palette, so only the base and text colours change.
  QPalette colours = text1_->palette();
  colours.setColor(QPalette::Base, platform::ColorOf(backColor_));
  colours.setColor(QPalette::Text, platform::ColorOf(foreColor_));
  text1_->setPalette(colours);
}

}  // namespace numfield
