#pragma once
// Which port lines carry what, for reading a trace: the step and direction
// bits of the four motors, their millimetres per step, the heating and
// motor-enable bits of the control register, all as the program derives them
// from a VELKOR.INI (and the table it points to).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "config/record.h"
#include "input32/port_bases.h"
#include "input32/trace.h"

namespace vktrace {

struct MotorLines {
  const char* name = "";  // "X1", "X2", "Y1", "Y2"
  int stepPin = 0;        // DB25 pins as configured (0: unassigned)
  int directionPin = 0;
  input32::StepLines lines;
  // The move letter of a step taken with the direction bit set, and clear
  // ('A'/'R' for X, 'M'/'D' for Y); '\0' when the motor has no direction bit.
  char letterWhenSet = '\0';
  char letterWhenClear = '\0';
  double mm = 0;  // millimetres per step
};

// A bit of the control register and the DB25 pin it drives.
struct ControlLine {
  int pin = 0;
  int bit = 0;
  std::uint8_t mask() const { return static_cast<std::uint8_t>(1u << bit); }
};

struct MachineLines {
  std::int16_t base = input32::kBaseLpt1;  // the data register; the control register is base + 2
  std::array<MotorLines, 4> motors;
  ControlLine heating;
  ControlLine enable;  // the drivers are enabled while it is clear

  std::int16_t control() const { return static_cast<std::int16_t>(base + 2); }
};

// The lines of a loaded record. First swaps each inverted motor's direction
// masks in the record, as the configuration window's refill does; the
// record's utility object makes the swaps and answers the control pins' bits.
MachineLines LinesOf(config::Configuration& record);

// Loads the configuration as the program does, without writing to the file,
// and creates the utility object. Empty with a reason when the file cannot
// be read or the load stops before the pins are known.
std::optional<MachineLines> LoadMachineLines(const std::filesystem::path& ini, std::string* error);

}  // namespace vktrace
