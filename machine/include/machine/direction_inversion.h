#pragma once
// Direction inversion ("Inv."): the two direction masks of a motor's
// direction pin exchanged, so that its move letters drive the pin the other
// way round.
#include "config/motors.h"
#include "config/record.h"

namespace machine {

// The direction tables back to their values after a load (nothing swapped).
void RestoreDirectionMasks(config::Configuration& record);

// Exchanges the level A and level B masks of the motor's direction pin
// through the utility object's "IntegerSwap". Any other motor than 1..4, a
// pin outside 2..9, tables not loaded yet or a failing utility call change
// nothing.
void Inverser_Sens(config::Configuration& record, int motor);

// Inverser_Sens, in motor order, for every motor whose inversion field is 1;
// which motors those were. On restored tables the masks of each direction pin
// are then swapped exactly when its inversion flag is 1.
config::PerMotor<bool> InvertAsRecorded(config::Configuration& record);

}  // namespace machine
