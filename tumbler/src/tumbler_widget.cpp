/*
 * Spin control widget: a right-aligned text box holding a number, with up and down arrow pictures
 * beside it. Arrow mouse events reach eventFilter, which drives the pictures' Normal, Hovered and
 * Pressed states and steps the value through spin_rules. A press starts a delay timer whose end
 * starts a repeat timer, and a release stops both. Property setters store a field and call
 * Repaint, which pushes colours, font, caption and visibility into the parts. Typed text goes
 * through FollowText into caption_ before Change is raised.
 */
#include "tumbler/tumbler_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/hosted_control.h"
#include "platform/key_filter.h"
#include "platform/ole_color.h"
#include "platform/qt_font.h"
#include "platform/qt_timer.h"
#include "tumbler/spin_rules.h"

namespace tumbler {

namespace {

QRect PixelsOf(const TwipRect& r) {
  return {platform::PixelsOf(r.left), platform::PixelsOf(r.top), platform::PixelsOf(r.width),
          platform::PixelsOf(r.height)};
}

QLabel* NewImage(const char* name, QWidget* parent) {
  auto* image = new QLabel(parent);
  image->setObjectName(QString::fromLatin1(name));
  image->setMouseTracking(true);
  return image;
}

}  // namespace

TUMBLER::TUMBLER(QWidget* parent)
    : QWidget(parent),
      tDefile1_(platform::MakeTimer()),
      tDefile2_(platform::MakeTimer()),
      foreColor_(platform::kSystemWindowText) {
  setMouseTracking(true);
  // Creates the text box from caption_ as it stands when the constructor runs.
  txtValue_ = new QLineEdit(caption_, this);
  txtValue_->setObjectName(QStringLiteral("TxtValue"));
  txtValue_->setFrame(false);
  txtValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtValue_->setAccessibleName(QStringLiteral("TxtValue"));
  // Keeps the box's own font so Repaint can keep its size whatever font is chosen.
  ownFont_ = txtValue_->font();
  font_ = platform::FontDescOf(txtValue_->font());
  imgUp_ = NewImage("ImgUp", this);
  imgDown_ = NewImage("ImgDown", this);
  imgUp_->setAccessibleName(QStringLiteral("ImgUp"));
  imgDown_->setAccessibleName(QStringLiteral("ImgDown"));
  // Arrow mouse events come to eventFilter instead of the labels.
  for (QLabel* image : {imgUp_, imgDown_}) image->installEventFilter(this);
  setFocusProxy(txtValue_);

  tDefile1_->SetInterval(kRepeatDelay);
  tDefile2_->SetInterval(kRepeatTick);
  tDefile1_->SetHandler([this] { DelayElapsed(); });
  tDefile2_->SetHandler([this] { Repeat(); });
  // The filter answers a replacement key code; 0 swallows the key.
  platform::InstallKeyFilter(txtValue_, [this](int keyAscii) { return KeyVerdict(keyAscii); });
  connect(txtValue_, &QLineEdit::textChanged, this, [this](const QString& text) {
    FollowText(text);
    emit Change();
  });

  // Starts at the design size, then lays out and pushes the property fields into the parts.
  resize(platform::PixelsOf(kDesignWidth), platform::PixelsOf(kDesignHeight));
  LayOutParts();
  Repaint();
}

TUMBLER::~TUMBLER() = default;

void TUMBLER::SetBackColor(std::uint32_t colour) {
  backColor_ = colour;
  Repaint();
}

void TUMBLER::SetBorderColor(std::uint32_t colour) {
  borderColor_ = colour;
  Repaint();
}

void TUMBLER::SetForeColor(std::uint32_t colour) {
  foreColor_ = colour;
  Repaint();
}

void TUMBLER::SetCaption(const QString& caption) {
  // Anything that is not a number becomes "0"; Repaint then writes it into the box.
  caption_ = IsNumeric(caption.toStdString()) ? caption : QStringLiteral("0");
  Repaint();
}

// Enabled reads only the text box, though SetEnabled sets all three parts alike.
bool TUMBLER::Enabled() const { return txtValue_->isEnabled(); }

void TUMBLER::SetEnabled(bool enabled) {
  for (QWidget* part : {static_cast<QWidget*>(txtValue_), static_cast<QWidget*>(imgDown_),
                        static_cast<QWidget*>(imgUp_)}) {
    part->setEnabled(enabled);
  }
}

void TUMBLER::SetFont(const platform::FontDesc& font) {
  font_ = font;
  Repaint();
}

void TUMBLER::SetVisible(bool visible) {
  visible_ = visible;
  Repaint();
}

QSize TUMBLER::sizeHint() const {
  return {platform::PixelsOf(kDesignWidth), platform::PixelsOf(heightTwips_)};
}

// update() lets paintEvent draw the frame from backColor_, borderColor_ and visible_.
void TUMBLER::Repaint() {
  update();  // ShCadre: fill, border and visibility come from the fields
  QPalette colours = txtValue_->palette();
  colours.setColor(QPalette::Base, platform::ColorOf(backColor_));
  colours.setColor(QPalette::Text, platform::ColorOf(foreColor_));
  txtValue_->setPalette(colours);
  SetText(caption_);
  QFont font = platform::QFontOf(font_);
  // A font set in pixels reports a point size of -1, so the pixel size is kept instead.
  if (ownFont_.pointSizeF() > 0) {
    font.setPointSizeF(ownFont_.pointSizeF());
  } else {
    font.setPixelSize(ownFont_.pixelSize());
  }
  txtValue_->setFont(font);
  for (QWidget* part : {static_cast<QWidget*>(txtValue_), static_cast<QWidget*>(imgUp_),
                        static_cast<QWidget*>(imgDown_)}) {
    part->setVisible(visible_);
  }
}

void TUMBLER::SetText(const QString& text) {
  // Writing only on a difference avoids a textChanged, which would run FollowText and raise Change
  // again.
  if (txtValue_->text() != text) txtValue_->setText(text);
}

void TUMBLER::paintEvent(QPaintEvent*) {
  if (!visible_) return;
  QPainter painter(this);
  const QRect frame = PixelsOf(parts_.frame);
  painter.fillRect(frame, platform::ColorOf(backColor_));
  painter.setPen(platform::ColorOf(borderColor_));
  // Shrinking by one pixel keeps the border inside the frame rectangle.
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void TUMBLER::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // setFixedHeight in LayOutParts raises this event again; layingOut_ stops that nested layout.
  if (!layingOut_) LayOutParts();
}

void TUMBLER::LayOutParts() {
  layingOut_ = true;
  // A height change lays the control out again, until it settles.
  for (;;) {
    Show(true, ArrowState::Normal);
    Show(false, ArrowState::Normal);
    parts_ = LayOut(parts_, platform::TwipsOf(width()));
    txtValue_->setGeometry(PixelsOf(parts_.text));
    imgUp_->setGeometry(PixelsOf(parts_.up));
    imgDown_->setGeometry(PixelsOf(parts_.down));
    if (parts_.controlHeight == heightTwips_) break;
    heightTwips_ = parts_.controlHeight;
    setFixedHeight(platform::PixelsOf(heightTwips_));
  }
  layingOut_ = false;
  update();
}

void TUMBLER::Show(bool up, ArrowState state) {
  QLabel* image = up ? imgUp_ : imgDown_;
  (up ? upState_ : downState_) = state;
  const QSize size = PixelsOf(up ? parts_.up : parts_.down).size();
  // Before any layout the arrow has no size, so the picture is drawn at 15 by 8 pixels.
  ArrowPicture picture = PictureOf(up, state, size.isEmpty() ? QSize(15, 8) : size);
  image->setPixmap(picture.pixmap);
  image->setProperty("Tag", picture.tag);
}

// The control's own area gets these moves, since arrow moves are filtered off; leaving an arrow
// therefore resets both pictures.
void TUMBLER::mouseMoveEvent(QMouseEvent* event) {
  Show(true, ArrowState::Normal);
  Show(false, ArrowState::Normal);
  QWidget::mouseMoveEvent(event);
}

bool TUMBLER::eventFilter(QObject* watched, QEvent* event) {
  if (watched != imgUp_ && watched != imgDown_) return QWidget::eventFilter(watched, event);
  const bool up = watched == imgUp_;
  // A mouse event only for the types that are one.
  const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseMove:
      ArrowMoved(up);
      return true;
    case QEvent::MouseButtonPress:
      // Other buttons are not taken and go on to the label.
      if (mouse()->button() != Qt::LeftButton) return false;
      ArrowPressed(up);
      return true;
    case QEvent::MouseButtonRelease: {
      if (mouse()->button() != Qt::LeftButton) return false;
      ArrowReleased(up);
      const auto* image = static_cast<QWidget*>(watched);
      // A click counts only when the release lands inside the arrow, in the arrow's own
      // coordinates.
      if (image->rect().contains(mouse()->position().toPoint())) ArrowClicked(up);
      return true;
    }
    default:
      return false;
  }
}

void TUMBLER::ArrowMoved(bool up) {
  // Only a Normal arrow turns Hovered, so a Pressed one keeps its picture while moving.
  if (StateOf(up) != ArrowState::Normal) return;
  Show(up, ArrowState::Hovered);
  Show(!up, ArrowState::Normal);
}

// The delay timer starts even when the picture was not Hovered; repeatUp_ gives Repeat its
// direction.
void TUMBLER::ArrowPressed(bool up) {
  if (StateOf(up) == ArrowState::Hovered) Show(up, ArrowState::Pressed);
  repeatUp_ = up;
  tDefile1_->SetEnabled(true);
}

// Stopping both timers here means a short press gives only the single step of ArrowClicked.
void TUMBLER::ArrowReleased(bool up) {
  if (StateOf(up) == ArrowState::Pressed) Show(up, ArrowState::Normal);
  tDefile1_->SetEnabled(false);
  tDefile2_->SetEnabled(false);
}

void TUMBLER::ArrowClicked(bool up) {
  if (StateOf(up) == ArrowState::Pressed) Show(up, ArrowState::Normal);
  const std::string text = txtValue_->text().toStdString();
  // Empty text, or a value already at the limit, gives no step and leaves the text as it is.
  const auto stepped = up ? ClickUp(text, max_) : ClickDown(text, min_);
  if (!stepped) return;
  SetText(QString::fromStdString(*stepped));
}

// Runs once after kRepeatDelay: the tick timer takes over and the delay timer stops.
void TUMBLER::DelayElapsed() {
  tDefile2_->SetEnabled(true);
  tDefile1_->SetEnabled(false);
}

// Ticks step by one until the limit, or an empty text, returns nothing; the tick timer then stops
// itself.
void TUMBLER::Repeat() {
  const auto next = RepeatTick(txtValue_->text().toStdString(), repeatUp_, min_, max_);
  if (next) {
    SetText(QString::fromStdString(*next));
  } else {
    tDefile2_->SetEnabled(false);
  }
}

int TUMBLER::KeyVerdict(int keyAscii) {
  const tumbler::KeyVerdict verdict = FilterKey(keyAscii, txtValue_->text().toStdString(), max_);
  // The rewrite goes through SetCaption, whose Repaint puts it into the box.
  if (verdict.rewrite) SetCaption(QString::fromStdString(*verdict.rewrite));
  return verdict.deliver ? keyAscii : 0;
}

// Every text the field shows is the value at once, before Change is raised,
// so a container reads the new value in Change and a repaint never takes
// back what was typed. An empty field (while typing) stays empty; what is
// not a number (pasted) becomes 0.
void TUMBLER::FollowText(const QString& text) {
  if (text.isEmpty()) {
    caption_ = text;
  } else if (text != caption_) {
    // A non-number becomes "0" here; writing it raises textChanged once more, which finds it equal
    // to caption_ and stops.
    SetCaption(text);
  }
}

}  // namespace tumbler
