/*
 * Writes every value from kFirstTestValue to kLastTestValue to the port at base, stopping at the
 * first failed write.
 */
#include "machine/port_test.h"

namespace machine {

bool Tester_Port(input32::PortLibrary& port, std::int32_t base) {
  const auto address = static_cast<std::int16_t>(base);
  for (std::int16_t value = kFirstTestValue; value <= kLastTestValue; ++value) {
    if (!port.Out32(address, value)) return false;
  }
  return true;
}

}  // namespace machine
