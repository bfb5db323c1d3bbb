#include "bits/heating.h"

#include <cmath>

#include "bits/bit_helpers.h"
#include "platform/clock.h"

namespace bits {

namespace {

constexpr int kOrigCycleSteps = 450;

// Holds the heating bit at `on` for `ticks` of the counter, rewriting the
// control register on every pass so that the line stays where it is put.
void HeatingPart(HeatingIo& io, std::int16_t control, std::int32_t bit, bool on,
                 std::int64_t ticks) {
  const std::int64_t start = io.Counter();
  while (io.Counter() - start < ticks) {
    std::int32_t value = io.Inp32(control);
    BitSet(value, bit, platform::VBool(on));
    io.Out32(control, static_cast<std::int16_t>(value));
  }
}

}  // namespace

// Paced by the counter: a millisecond clock made every part last one tick
// of it, so every level from 1 to 100 gave the same duty.
void ThreadChauffe(platform::Variant& Indice, std::int32_t& /*Pin_Timer*/,
                   std::int32_t& Pin_Chauffe, HeatingIo& io, std::int16_t base) {
  if (Indice.toDouble() == 100) Indice = std::int16_t{99};
  const double level = Indice.toDouble();
  const double burstTicks = kBurstSeconds * static_cast<double>(platform::kCounterFrequency);
  const auto onTicks = static_cast<std::int64_t>(std::llround(burstTicks * level / 100));
  const auto offTicks = static_cast<std::int64_t>(std::llround(burstTicks)) - onTicks;
  const auto control = static_cast<std::int16_t>(base + 2);
  const std::int32_t bit = Bit_Equiv(Pin_Chauffe);
  HeatingPart(io, control, bit, true, onTicks);
  HeatingPart(io, control, bit, false, offTicks);
}

void ThreadChauffe_orig(platform::Variant& Indice, std::int32_t& Pin_Timer,
                        std::int32_t& Pin_Chauffe, HeatingIo& io) {
  const std::int32_t heatBit = Bit_Equiv(Pin_Chauffe);
  const std::int32_t timerBit = Bit_Equiv(Pin_Timer);
  std::int32_t kept = io.Inp32(kControlRegister);
  std::int64_t steps = 0;
  while (steps < kOrigCycleSteps) {
    if (Indice.toDouble() == 100) Indice = std::int16_t{98};
    const double onSteps = std::floor(kOrigCycleSteps * Indice.toDouble() / 100);
    for (double i = 0; i < onSteps; ++i) {
      // The timer input is read on every step but holds none back.
      std::int32_t status = io.Inp32(kStatusRegister);
      BitTest(status, timerBit);
      BitSet(kept, heatBit, platform::VBool(true));
      io.Out32(kControlRegister, static_cast<std::int16_t>(kept));
      ++steps;
    }
    const double offSteps = std::floor(kOrigCycleSteps * (100 - Indice.toDouble()) / 100);
    for (double i = 0; i < offSteps; ++i) {
      std::int32_t status = io.Inp32(kStatusRegister);
      BitTest(status, timerBit);
      kept = io.Inp32(kControlRegister);
      BitSet(kept, heatBit, platform::VBool(false));
      io.Out32(kControlRegister, static_cast<std::int16_t>(kept));
      ++steps;
    }
  }
}

}  // namespace bits
