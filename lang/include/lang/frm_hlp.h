#pragma once
// The about window FrmHlp: product name, version and date, the logo, the
// maker's web address (a click opens it in the user's browser) and
// "Infos système...". Modal, centred over the configuration window when
// loaded, and translated with the language in use at each activation.
#include <QDialog>

#include "lang/languages.h"
#include "platform/control_table.h"
#include "platform/desktop.h"

class QLabel;
class QPushButton;

namespace lang {

class FrmHlp : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kWebAddress = "https://www.velkor.example/";

  FrmHlp(const Languages& languages, platform::Desktop& desktop, QWidget* configWindow);

  const platform::ControlTable& controls() const { return controls_; }
  Form form() { return {this, &controls_}; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceOver(const QWidget* configWindow);
  void Label1_Click();

  const Languages& languages_;
  platform::Desktop& desktop_;
  platform::ControlTable controls_;
  QLabel* label1_ = nullptr;
};

}  // namespace lang
