#pragma once
// The four motors: X1 and Y1 on the left tower, X2 and Y2 on the right. A
// motor number is 1 = X1, 2 = X2, 3 = Y1, 4 = Y2 wherever one is passed;
// whatever is kept per motor is kept in that order.
#include <array>
#include <cstddef>

namespace config {

inline constexpr int kMotorX1 = 1;
inline constexpr int kMotorX2 = 2;
inline constexpr int kMotorY1 = 3;
inline constexpr int kMotorY2 = 4;
inline constexpr int kMotorCount = 4;

// The motor names of the keys, the move codes and the captions.
inline constexpr std::array<const char*, kMotorCount> kMotorNames = {"X1", "X2", "Y1", "Y2"};

// Something kept per motor, in motor order.
template <class T>
using PerMotor = std::array<T, kMotorCount>;

// Position of motor 1..4 in whatever is kept per motor.
constexpr std::size_t MotorSlot(int motor) { return static_cast<std::size_t>(motor - kMotorX1); }
constexpr const char* MotorName(int motor) { return kMotorNames[MotorSlot(motor)]; }

}  // namespace config
