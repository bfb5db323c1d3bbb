#pragma once
// What the heating bursts touch of the outside world: the parallel port
// (through the port library) and the high-resolution counter. Tests hand in
// a recording fake.
#include <cstdint>

namespace bits {

class HeatingIo {
 public:
  virtual ~HeatingIo() = default;
  virtual std::int16_t Inp32(std::int16_t address) = 0;
  virtual void Out32(std::int16_t address, std::int16_t value) = 0;
  // The high-resolution counter, in platform::kCounterFrequency ticks.
  virtual std::int64_t Counter() = 0;
};

// libinput32.so bound by name at the first port access, and the system
// clock. A port library that cannot be bound fails the call with "Error in
// loading DLL" (48).
HeatingIo& LibraryHeatingIo();

}  // namespace bits
