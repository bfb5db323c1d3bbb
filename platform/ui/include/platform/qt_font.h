#pragma once
// Font objects (platform/font.h) to and from Qt fonts.
#include <QFont>

#include "platform/font.h"

namespace platform {

FontDesc FontDescOf(const QFont& font);
QFont QFontOf(const FontDesc& desc);

}  // namespace platform
