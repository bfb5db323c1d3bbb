#pragma once
// The numeric field as a widget: the text field Text1 with the two round
// step buttons Picture1(0) "+" and Picture1(1) "-" over its right end, the
// repeat timer Timer1, and the value properties kept as texts. Every change
// of the text raises Change and then runs the tidy steps (text_rules.h);
// the minimum of a typed change waits until Text1 is left or Enter is
// pressed. A click on a button steps by Pas, holding it repeats by 1
// (70 ms up, 69 ms down); a click in the text field raises Click.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "numfield/text_rules.h"
#include "platform/font.h"
#include "platform/timer.h"

class QLineEdit;

namespace platform {
class RoundButton;
}

namespace numfield {

inline constexpr std::uint32_t kDesignBackColor = 0xC0FFFF;
inline constexpr int kRepeatUpInterval = 70;
inline constexpr int kRepeatDownInterval = 69;

class UserControl1 : public QWidget {
  Q_OBJECT
 public:
  explicit UserControl1(QWidget* parent = nullptr);
  ~UserControl1() override;

  double Minimum() const { return NumberOf(values_.minimum); }
  double Maximum() const { return NumberOf(values_.maximum); }
  double Pas() const { return NumberOf(values_.pas); }
  // Stored as text in the user's format; Pas in its normal number form.
  void SetMinimum(double value);
  void SetMaximum(double value);
  void SetPas(double value);
  bool Decimales() const { return decimales_; }
  void SetDecimales(bool value) { decimales_ = value; }
  bool Negatif() const { return negatif_; }
  void SetNegatif(bool value) { negatif_ = value; }

  // Passed through to Text1. Setting the text runs the change rules.
  QString Text() const;
  void SetText(const QString& text);
  int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
  void SetAlignment(int alignment);
  std::uint32_t BackColor() const { return backColor_; }
  void SetBackColor(std::uint32_t colour);
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t colour);
  platform::FontDesc Font() const { return font_; }
  void SetFont(const platform::FontDesc& font);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Locked() const;
  void SetLocked(bool locked);
  // Kept and returned only.
  std::uint32_t BorderColor() const { return borderColor_; }
  void SetBorderColor(std::uint32_t colour) { borderColor_ = colour; }

  // The step buttons' own enabled state (a disabled new instance turns it
  // off); Enabled sets it along with the text field's.
  void SetStepButtonsEnabled(bool enabled);

  // The designed width, at the control's height.
  QSize sizeHint() const override;

  // Text1 as a text-box object, as the key checks judge it.
  platform::Object TextBox() const;

 signals:
  void Change();
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOutParts();
  void OnTextChanged();
  // The text set by the control or its container, not typed.
  void SetFieldText(const QString& text);
  void SetTextIfTidy(TidyStep step);
  void TidyTypedText();
  int KeyVerdict(int keyAscii) const;
  void StepClick(int index);
  void StartRepeat(int index);
  void StopRepeat();
  void RepeatTick();
  void ApplyPalette();

  QWidget* frame1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  std::array<platform::RoundButton*, 2> picture1_{};
  std::unique_ptr<platform::Timer> timer1_;
  ValueTexts values_;
  bool decimales_ = false;
  bool negatif_ = false;
  int alignment_ = 0;
  std::uint32_t backColor_ = kDesignBackColor;
  std::uint32_t foreColor_;
  std::uint32_t borderColor_ = 0;
  platform::FontDesc font_;
  int settingText_ = 0;  // SetFieldText calls under way
};

}  // namespace numfield
