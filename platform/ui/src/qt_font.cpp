/*
 * Converts between QFont and FontDesc field by field: family, point size, bold, italic, underline
 * and strike-out.
 */
#include "platform/qt_font.h"

namespace platform {

FontDesc FontDescOf(const QFont& font) {
  FontDesc desc;
  desc.name = font.family().toStdString();
  // A font sized in pixels reports a non-positive point size, so the FontDesc default size is
  // kept.
  desc.size = font.pointSizeF() > 0 ? font.pointSizeF() : desc.size;
  desc.bold = font.bold();
  desc.italic = font.italic();
  desc.underline = font.underline();
  desc.strikethrough = font.strikeOut();
  return desc;
}

QFont QFontOf(const FontDesc& desc) {
  QFont font(QString::fromStdString(desc.name));
  font.setPointSizeF(desc.size);
  font.setBold(desc.bold);
  font.setItalic(desc.italic);
  font.setUnderline(desc.underline);
  font.setStrikeOut(desc.strikethrough);
  return font;
}

}  // namespace platform
