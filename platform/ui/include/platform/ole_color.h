#pragma once
// Colours as controls store them: 0x00BBGGRR, or a system colour 0x800000nn
// that stands for entry nn of the desktop's palette (8: window text,
// 5: window background, 15: button face, ...).
#include <QColor>
#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kSystemWindowText = 0x80000008;

QColor ColorOf(std::uint32_t oleColor);

// Colours travel as 32-bit integers: a system colour reads back negative, as
// it always did.
constexpr std::int32_t ColourToInt(std::uint32_t colour) {
  return static_cast<std::int32_t>(colour);
}
constexpr std::uint32_t ColourFromInt(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

}  // namespace platform
