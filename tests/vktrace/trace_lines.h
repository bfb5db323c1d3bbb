#pragma once
// A machine's lines for the tests, as a default VELKOR.INI gives them: X1
// step/direction on data bits 0/1, X2 2/3, Y1 4/5, Y2 6/7; heating on
// control bit 2 (pin 16), motor enable on bit 3 (pin 17); port 888.
#include "input32/trace.h"
#include "machine_lines.h"

namespace vktrace_test {

inline constexpr std::int16_t kData = 888;
inline constexpr std::int16_t kControl = 890;

inline input32::TraceRecord W(std::int16_t address, std::int64_t ticks, std::uint8_t value) {
  return {ticks, address, value, input32::Access::Write};
}

inline vktrace::MachineLines Lines() {
  vktrace::MachineLines lines;
  const char* names[] = {"X1", "X2", "Y1", "Y2"};
  for (std::size_t m = 0; m < 4; ++m) {
    vktrace::MotorLines& motor = lines.motors[m];
    motor.name = names[m];
    motor.stepPin = static_cast<int>(2 + 2 * m);
    motor.directionPin = static_cast<int>(3 + 2 * m);
    motor.lines = {static_cast<std::uint8_t>(1u << (2 * m)),
                   static_cast<std::uint8_t>(2u << (2 * m))};
    motor.letterWhenSet = m < 2 ? 'A' : 'D';
    motor.letterWhenClear = m < 2 ? 'R' : 'M';
    motor.mm = 0.5;
  }
  lines.heating = {16, 0x04, false};
  lines.enable = {17, 0x08, true};
  return lines;
}

}  // namespace vktrace_test
