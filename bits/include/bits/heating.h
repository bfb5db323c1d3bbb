#pragma once
// One burst of wire heating on the control register of a parallel port: the
// first one (LPT1) unless the caller names its own.
#include <cstdint>

#include "bits/heating_io.h"
#include "input32/port_bases.h"
#include "platform/variant.h"

namespace bits {

inline constexpr std::int16_t kHeatingPortBase = input32::kBaseLpt1;
inline constexpr std::int16_t kStatusRegister = kHeatingPortBase + 1;
inline constexpr std::int16_t kControlRegister = kHeatingPortBase + 2;
inline constexpr double kBurstSeconds = 0.0005;

// A burst of 0.5 ms on the port at `base`: the heating bit on for Indice % of
// it, then off for the rest, timed by the high-resolution counter (a part of
// length 0 does not run). Indice 100 becomes 99.
void ThreadChauffe(platform::Variant& Indice, std::int32_t& Pin_Timer, std::int32_t& Pin_Chauffe,
                   HeatingIo& io, std::int16_t base = kHeatingPortBase);
// The earlier form paced by port accesses: cycles of 450 steps split by
// Indice (100 becomes 98), repeated while rounding leaves a cycle short.
void ThreadChauffe_orig(platform::Variant& Indice, std::int32_t& Pin_Timer,
                        std::int32_t& Pin_Chauffe, HeatingIo& io);

}  // namespace bits
