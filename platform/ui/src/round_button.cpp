/*
 * Draws a small round button with a shaded face that never takes focus. A "+" or "-" caption is
 * drawn as lines and any other caption as text, and only presses inside the ellipse count.
 */
#include "platform/round_button.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

RoundButton::RoundButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::NoFocus);  // the field beside it keeps the keyboard
}

QSize RoundButton::sizeHint() const { return {17, 10}; }

void RoundButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1-pixel outline on whole pixels, so it is not clipped at the
  // widget's edges.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPalette& colours = palette();
  const bool sunk = isDown();
  QLinearGradient shade(box.topLeft(), box.bottomLeft());
  const QColor face = colours.color(QPalette::Button);
  // A pressed button reverses the shading, dark at the top and lighter below, and its caption
  // strokes move half a pixel down and right.
  shade.setColorAt(0, sunk ? face.darker(125) : face.lighter(125));
  shade.setColorAt(1, sunk ? face.lighter(110) : face.darker(125));
  painter.setBrush(shade);
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawEllipse(box);

  // The caption drawn as strokes: "+" and "-" stay crisp at any size.
  painter.setPen(
      QPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText),
           1.2));
  const QPointF centre = box.center() + (sunk ? QPointF(0.5, 0.5) : QPointF());
  // Each stroke reaches 28% of the smaller side from the centre; the 17 by 10 hint gives a 16 by 9
  // box and a half length of about 2.5 pixels.
  const qreal half = std::min(box.width(), box.height()) * 0.28;
  const QString caption = text();
  if (caption == QLatin1String("+") || caption == QLatin1String("-")) {
    painter.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    if (caption == QLatin1String("+")) {
      painter.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
    }
  } else {
    painter.drawText(box, Qt::AlignCenter, caption);
  }
}

bool RoundButton::hitButton(const QPoint& pos) const {
  QPainterPath ellipse;
  ellipse.addEllipse(QRectF(rect()));
  return ellipse.contains(pos);
}

}  // namespace platform
