#pragma once
// Stand-in for the outside round push button control: an ellipse with a
// caption, drawn raised and sunk while pressed. It reports a click, a press
// and a release of the mouse button (QAbstractButton's clicked, pressed and
// released), and greys out when disabled.
#include <QAbstractButton>

namespace platform {

class RoundButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit RoundButton(const QString& caption, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Only the ellipse takes the mouse, not the corners of its box.
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace platform
