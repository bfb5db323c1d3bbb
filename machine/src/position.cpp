/*
 * Keeps the gauge positions of the four motors in step with the moves and drives all four to a
 * target. Affiche_Position moves the gauge of each motor named in a move code by one step's
 * millimetres, up or down by its letter. Va_Position turns each gap between gauge and target into
 * a step count and a direction. It then calls Deplace for one step of every motor with steps left,
 * until none remain, a stop is asked for or the port or card is lost.
 */
#include "machine/position.h"

#include <array>
#include <cmath>
#include <numeric>

#include "machine/bits_call.h"
#include "machine/composition.h"
#include "machine/move_code.h"
#include "machine/move_scope.h"
#include "machine/port_control.h"
#include "machine/test_avance_model.h"
#include "platform/numtext.h"

namespace machine {

namespace {

// X1 and X2 get the letters R and A, every other motor D and M.
bool IsXMotor(int motor) { return motor == config::kMotorX1 || motor == config::kMotorX2; }

// The remaining counts still call for a step, summed and held to four decimals.
bool StepsRemain(const std::array<double, config::kMotorCount>& remaining) {
  const double sum = std::accumulate(remaining.begin(), remaining.end(), 0.0);
  // Rounding to four decimals makes a leftover such as 0.00004 of a step count as none.
  return platform::FieldValue(platform::FixedText(sum, 4)) > 0;
}

}  // namespace

void Affiche_Position(MachineContext& context, const std::string& Code) {
  PendingCheck(context);
  TestAvanceModel& jauge = context.TestAvance();
  for (int motor = 1; motor <= config::kMotorCount; ++motor) {
    const char letter = LetterOf(Code, motor);
    // A motor that the code does not name keeps its gauge unchanged.
    if (letter == '\0') continue;
    const double mm = context.record.mmOf(motor);
    jauge.Advance(motor - 1, CountsUp(letter) ? mm : -mm);
  }
}

MoveEnd Va_Position(MachineContext& context, double x1, double x2, double y1, double y2) {
  const MoveScope scope(context);
  config::Configuration& record = context.record;
  // A failed clear of the control register ends the move before the stop flag is reset.
  if (!WriteRegister(context, ControlRegister(record), 0)) return MoveEnd::PortUnavailable;
  record.Arret = 0;

  TestAvanceModel& jauge = context.TestAvance();
  const std::array<double, config::kMotorCount> targets = {x1, x2, y1, y2};
  std::array<double, config::kMotorCount> remaining{};
  std::array<std::uint8_t, config::kMotorCount> direction{};
  std::string code;
  for (int motor = 1; motor <= config::kMotorCount; ++motor) {
    const auto i = static_cast<std::size_t>(motor - 1);
    // A positive gap means the gauge is past the target, so the motor runs back: gauge 12.5,
    // target 0 and 0.25 mm per step give 50 steps with R or D.
    const double d = jauge.Position(motor - 1) - targets[i];
    const double mm = record.mmOf(motor);
    // An unset millimetres-per-step has no steps to make, not infinitely many.
    remaining[i] = mm > 0 ? std::fabs(d) / mm : 0;
    const char letter = IsXMotor(motor) ? (d > 0 ? 'R' : 'A') : (d > 0 ? 'D' : 'M');
    direction[i] = DirectionMaskOf(record, motor, letter);
    code += config::MotorName(motor);
    code += letter;
  }

  while (StepsRemain(remaining)) {
    std::uint8_t pas = 0;
    std::uint8_t sens = 0;
    for (int motor = 1; motor <= config::kMotorCount; ++motor) {
      const auto i = static_cast<std::size_t>(motor - 1);
      // A fractional count still gets a whole step: 2.5 goes to 1.5, 0.5 and then -0.5, which
      // makes three steps.
      if (remaining[i] > 0) {
        pas |= StepMaskOf(record, motor);
        sens |= direction[i];
        remaining[i] -= 1;
      } else if (code.find(config::MotorName(motor)) != std::string::npos) {
        // A motor with no steps left is taken out of the code through Out_Chaine, so later steps
        // no longer name it.
        code = CallBits(record, "Out_Chaine", {platform::Variant(code), config::MotorName(motor)})
                   .toString();
      }
    }
    // One call steps every motor that has steps left, with their step and direction masks
    // combined.
    const MoveEnd end = Deplace(context, 1, sens, pas, code);
    if (end == MoveEnd::PortUnavailable || end == MoveEnd::UsbUnavailable) return end;
    PendingCheck(context);
    // This is checked after pending input is handled, so a STOP or an end stop met during the step
    // ends the move with the control register cleared.
    if (record.Arret == 1) {
      WriteRegister(context, ControlRegister(record), 0);
      return MoveEnd::Stopped;
    }
  }
  return MoveEnd::Done;
}

}  // namespace machine
