#pragma once
// Which lines carry what, for reading a trace: the step and direction bits of
// the four motors, their millimetres per step, the heating and motor-enable
// bits, all as the program derives them from a VELKOR.INI (and the table it
// points to). On the parallel port the motors' bits are in the data register
// and the other two in the control register; on the USB card they are bytes
// 3 and 2 of its output reports.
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

// Where the machine's outputs go.
enum class Medium { Port, Card };

// A line of the control byte (the port's control register, byte 2 of the
// card's reports): the bits that drive it.
struct ControlLine {
  int pin = 0;  // the DB25 pin on the port; none on the card
  std::uint8_t mask = 0;
  bool onWhileClear = false;  // the port's motor enable: drivers on while clear

  bool Set(std::uint8_t control) const { return (control & mask) != 0; }
  bool On(std::uint8_t control) const { return Set(control) != onWhileClear; }
};

struct MachineLines {
  Medium medium = Medium::Port;
  // The port's data register; its control register is base + 2.
  std::int16_t base = input32::kBaseLpt1;
  std::array<MotorLines, 4> motors;  // bits of the motor byte: data register, byte 3
  ControlLine heating;
  ControlLine enable;

  std::int16_t control() const { return static_cast<std::int16_t>(base + 2); }
  // "pin 16, control bit 2" on the port, "byte 2 bits 0x90" on the card.
  std::string Where(const ControlLine& line) const;
};

// The lines of a loaded record. On the card, first its fixed layout in the
// pin masks, as the card's plug-in writes it; then each inverted motor's
// direction masks swapped in the record, as the configuration window's
// refill does. The record's utility object makes the swaps and answers the
// control pins' bits.
MachineLines LinesOf(config::Configuration& record, Medium medium = Medium::Port);

// Loads the configuration as the program does, without writing to the file,
// and creates the utility object. Empty with a reason when the file cannot
// be read or the load stops before the pins are known.
std::optional<MachineLines> LoadMachineLines(const std::filesystem::path& ini, std::string* error,
                                             Medium medium = Medium::Port);

}  // namespace vktrace
