/*
 * Builds the status bar's images: three 16-pixel round lights, green, red and grey, in that order,
 * so index 0 is green, 1 red and 2 grey.
 */
#include "ui/image_liste.h"

#include <QPainter>
#include <QRadialGradient>

namespace ui {

namespace {

// A round light lit from the top left, in the given colour.
QPixmap Light(const QColor& colour) {
  constexpr int kSize = 16;
  QPixmap picture(kSize, kSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gradient's centre sits above and left of the 8,8 middle, so the lightest stop shows at the
  // top left.
  QRadialGradient shine(QPointF(5.5, 5.0), 9.0);
  shine.setColorAt(0.0, colour.lighter(170));
  shine.setColorAt(0.6, colour);
  shine.setColorAt(1.0, colour.darker(160));
  painter.setBrush(shine);
  painter.setPen(QPen(colour.darker(220), 1.0));
  // The 1.5 inset keeps the 1-pixel outline inside the 16-pixel square.
  painter.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
  return picture;
}

}  // namespace

platform::ImageList ImageListe() {
  return platform::ImageList(
      {Light(QColor(0, 190, 40)), Light(QColor(220, 30, 20)), Light(QColor(140, 140, 140))});
}

}  // namespace ui
