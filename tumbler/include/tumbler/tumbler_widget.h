#pragma once
// The spin control TUMBLER as a widget: the frame ShCadre (drawn as the
// control's background), the borderless value field TxtValue and the arrow
// images ImgUp and ImgDown, which show their pictures normal, hovered or
// pressed. A click on an arrow steps the value by 1 within Min and Max;
// holding it repeats after TDéfile1's one second, once per TDéfile2 tick.
// Change is raised at every change of TxtValue's text, once Caption has
// taken the new text.
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/font.h"
#include "platform/timer.h"
#include "tumbler/arrow_pictures.h"
#include "tumbler/layout.h"

class QLabel;
class QLineEdit;

namespace tumbler {

inline constexpr std::uint32_t kDefaultBackColor = 0xFFFFFF;
inline constexpr std::uint32_t kDefaultBorderColor = 0xB99D7F;
inline constexpr int kRepeatDelay = 1000;  // TDéfile1
inline constexpr int kRepeatTick = 1;      // TDéfile2

class TUMBLER : public QWidget {
  Q_OBJECT
 public:
  explicit TUMBLER(QWidget* parent = nullptr);
  ~TUMBLER() override;

  std::uint32_t BackColor() const { return backColor_; }
  void SetBackColor(std::uint32_t colour);
  std::uint32_t BorderColor() const { return borderColor_; }
  void SetBorderColor(std::uint32_t colour);
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t colour);
  // The value; a text that is not a number is stored as "0".
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  platform::FontDesc Font() const { return font_; }
  void SetFont(const platform::FontDesc& font);
  std::int16_t Max() const { return max_; }
  void SetMax(std::int16_t max) { max_ = max; }
  std::int16_t Min() const { return min_; }
  // A negative minimum is stored as 0.
  void SetMin(std::int16_t min) { min_ = min < 0 ? 0 : min; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The designed width, at the height the control settles at.
  QSize sizeHint() const override;

 signals:
  void Change();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Repaint();
  void LayOutParts();
  void Show(bool up, ArrowState state);
  ArrowState StateOf(bool up) const { return up ? upState_ : downState_; }
  void ArrowMoved(bool up);
  void ArrowPressed(bool up);
  void ArrowReleased(bool up);
  void ArrowClicked(bool up);
  void DelayElapsed();
  void Repeat();
  int KeyVerdict(int keyAscii);
  void FollowText(const QString& text);
  void SetText(const QString& text);

  QLineEdit* txtValue_ = nullptr;
  QLabel* imgUp_ = nullptr;
  QLabel* imgDown_ = nullptr;
  ArrowState upState_ = ArrowState::Normal;
  ArrowState downState_ = ArrowState::Normal;
  bool repeatUp_ = true;  // TxtValue's tag: "U" up, "D" down
  std::unique_ptr<platform::Timer> tDefile1_;
  std::unique_ptr<platform::Timer> tDefile2_;
  Parts parts_;
  int heightTwips_ = kDesignHeight;
  bool layingOut_ = false;
  QFont ownFont_;  // TxtValue keeps this size whatever the font

  std::uint32_t backColor_ = kDefaultBackColor;
  std::uint32_t borderColor_ = kDefaultBorderColor;
  std::uint32_t foreColor_;
  QString caption_ = QStringLiteral("0");
  platform::FontDesc font_;
  std::int16_t max_ = 100;
  std::int16_t min_ = 0;
  bool visible_ = true;
};

}  // namespace tumbler
