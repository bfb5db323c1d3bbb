#pragma once
// Base addresses of the two parallel ports: the data register is at the
// base, status at base + 1, control at base + 2.
#include <cstdint>

namespace input32 {

inline constexpr std::int16_t kBaseLpt1 = 888;
inline constexpr std::int16_t kBaseLpt2 = 632;

}  // namespace input32
