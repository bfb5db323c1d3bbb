#pragma once
// Move codes: three-character groups, a motor name (config::MotorName) and a
// letter: "A" X forward, "R" X backward, "M" Y up, "D" Y down.
#include <string_view>

#include "config/motors.h"

namespace machine {

// The letter of the motor's group in the code, or '\0' when the motor is not
// in it.
char LetterOf(std::string_view code, int motor);

// "A" and "D" drive the direction pin at level A, "R" and "M" at level B.
inline bool UsesLevelA(char letter) { return letter == 'A' || letter == 'D'; }
// "A" and "M" count the position up, "R" and "D" down.
inline bool CountsUp(char letter) { return letter == 'A' || letter == 'M'; }

}  // namespace machine
