/*
 * Inverts a motor's direction by swapping its level A and level B direction masks for its
 * direction pin, through the utility object's IntegerSwap. RestoreDirectionMasks puts both tables
 * back to their loaded values. InvertAsRecorded runs the swap for each motor whose inv field is 1
 * and reports which motors it tried.
 */
#include "machine/direction_inversion.h"

#include "machine/bits_call.h"

namespace machine {

void RestoreDirectionMasks(config::Configuration& record) {
  // Without pin masks there is nothing to restore.
  if (!record.Masques) return;
  const config::PinMasks loaded = config::PinMasks::AfterLoad();
  record.Masques->Masque_Sens_A = loaded.Masque_Sens_A;
  record.Masques->Masque_Sens_B = loaded.Masque_Sens_B;
}

void Inverser_Sens(config::Configuration& record, int motor) {
  if (motor < config::kMotorX1 || motor > config::kMotorY2 || !record.Masques) return;
  const int pin = config::IntegerOf(record.sensOf(motor));
  // A pin outside the tables leaves the masks unchanged.
  if (!config::PinMaskTable::HasPin(pin)) return;
  config::PinMaskTable& levelA = record.Masques->Masque_Sens_A;
  config::PinMaskTable& levelB = record.Masques->Masque_Sens_B;
  platform::Variant a(static_cast<std::int16_t>(levelA.at(pin)));
  platform::Variant b(static_cast<std::int16_t>(levelB.at(pin)));
  // Both values go out as ByRef variants and are written back into the tables only after the call
  // returns.
  try {
    CallBits(record, "IntegerSwap", {platform::Variant::Ref(a), platform::Variant::Ref(b)});
  } catch (const platform::RuntimeError&) {
    return;  // the masks stay as they were
  }
  levelA.set(pin, static_cast<std::uint8_t>(a.toInt32()));
  levelB.set(pin, static_cast<std::uint8_t>(b.toInt32()));
}

config::PerMotor<bool> InvertAsRecorded(config::Configuration& record) {
  config::PerMotor<bool> inverted{};
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    if (config::IntegerOf(record.invOf(motor)) != 1) continue;
    Inverser_Sens(record, motor);
    // The flag is set even when Inverser_Sens left the masks unchanged, for example with no masks,
    // a pin outside the tables or a failed call.
    inverted[config::MotorSlot(motor)] = true;
  }
  return inverted;
}

}  // namespace machine
