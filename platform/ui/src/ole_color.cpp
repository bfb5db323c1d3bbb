/*
 * Turns stored colour values into QColors. System colours read the application palette; any other
 * value is unpacked with red in the low byte.
 */
#include "platform/ole_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

constexpr std::uint32_t kSystemFlag = 0x80000000;

QPalette::ColorRole RoleOf(std::uint32_t index) {
  switch (index) {
    case 5:  // window background
      return QPalette::Base;
    case 8:  // window text
      return QPalette::Text;
    case 13:  // highlight
      return QPalette::Highlight;
    case 14:  // highlighted text
      return QPalette::HighlightedText;
    case 15:  // button face
      return QPalette::Button;
    case 18:  // button text
      return QPalette::ButtonText;
    default:
      // Unlisted system entries fall back to the window text colour.
      return QPalette::WindowText;
  }
}

}  // namespace

QColor ColorOf(std::uint32_t oleColor) {
  if ((oleColor & kSystemFlag) != 0) {
    // Only the low byte picks the entry, so 0x8000000F gives 15, the button colour.
    return QGuiApplication::palette().color(RoleOf(oleColor & 0xFF));
  }
  return QColor(static_cast<int>(oleColor & 0xFF), static_cast<int>((oleColor >> 8) & 0xFF),
                static_cast<int>((oleColor >> 16) & 0xFF));
}

}  // namespace platform
