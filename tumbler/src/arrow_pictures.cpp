/*
 * Draws each arrow picture as a filled triangle on a transparent pixmap, coloured by state and
 * moved one pixel lower when pressed, and gives it a tag computed from its direction and state.
 */
#include "tumbler/arrow_pictures.h"

#include <QPainter>
#include <QPolygonF>

namespace tumbler {

namespace {

// Normal grey, hovered blue, pressed dark blue and one pixel lower.
QColor FillOf(ArrowState state) {
  switch (state) {
    case ArrowState::Hovered:
      return QColor(0x3C, 0x7F, 0xD0);
    case ArrowState::Pressed:
      return QColor(0x1E, 0x46, 0x8C);
    default:
      return QColor(0x7F, 0x9D, 0xB9);
  }
}

}  // namespace

ArrowPicture PictureOf(bool up, ArrowState state, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal shift = state == ArrowState::Pressed ? 1 : 0;
  const qreal w = size.width(), h = size.height();
  // With no shift the triangle spans y = 1 to h - 1; pressed, it spans 2 to h.
  const qreal top = 1 + shift, bottom = h - 1 + shift;
  QPolygonF arrow;
  if (up) {
    arrow << QPointF(w / 2, top) << QPointF(w - 2, bottom) << QPointF(2, bottom);
  } else {
    arrow << QPointF(2, top) << QPointF(w - 2, top) << QPointF(w / 2, bottom);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(FillOf(state));
  painter.drawPolygon(arrow);
  painter.end();
  const int index = static_cast<int>(state);  // 0 normal, 1 hovered, 2 pressed
  // Tags count down from 2 for up and 5 for down: up hovered gives 2 - 1 = "1", down pressed gives
  // 5 - 2 = "3".
  return {pixmap, QString::number((up ? 2 : 5) - index)};
}

}  // namespace tumbler
