#pragma once
// The port test of "&tester": the values 155 to 255 written in turn to the
// data register at the port's base.
#include <cstdint>

#include "input32/port.h"

namespace machine {

inline constexpr std::int16_t kFirstTestValue = 155;
inline constexpr std::int16_t kLastTestValue = 255;

// True when every write went through. At the first write that fails (the
// port library has told the user) the test ends and the rest is not written.
bool Tester_Port(input32::PortLibrary& port, std::int32_t base);

}  // namespace machine
