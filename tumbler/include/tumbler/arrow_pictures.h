#pragma once
// The six arrow pictures of the spin control, our own drawings: up and
// down, each normal, hovered and pressed, with the tag that tells which one
// is on display ("2", "1", "0" up; "5", "4", "3" down).
#include <QPixmap>
#include <QString>

namespace tumbler {

enum class ArrowState { Normal, Hovered, Pressed };

struct ArrowPicture {
  QPixmap pixmap;
  QString tag;
};

// Sized for an image of the given pixels.
ArrowPicture PictureOf(bool up, ArrowState state, QSize size);

}  // namespace tumbler
