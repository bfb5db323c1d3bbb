/*
 * Prepares, before any emergency, everything a stop needs: the port library's emergency function,
 * the port base and the heating and enable bits, each kept in an atomic. EmergencyStop only loads
 * those values and calls the function, so it runs no lookup or initialisation of its own. Until
 * ArmEmergencyStop has stored a function, EmergencyStop does nothing.
 */
#include "machine/emergency_stop.h"

#include <atomic>
#include <exception>

#include "machine/bits.h"
#include "machine/bits_call.h"

namespace machine {

namespace {

struct PreparedPath {
  std::atomic<input32::PortLibrary::EmergencyFunction> control{nullptr};
  std::atomic<std::int16_t> base{0};
  std::atomic<std::uint8_t> clear{0};
  std::atomic<std::uint8_t> set{0};
};

// Not a function-local static: the handler must not run an initialisation.
constinit PreparedPath prepared;

// Gives the low byte of the mask of the bit that the pin maps to.
std::uint8_t ControlBit(const config::Configuration& record, int pin) {
  return static_cast<std::uint8_t>(BitMask(BitEquiv(record, pin)) & 0xFF);
}

}  // namespace

void ArmEmergencyStop(MachineContext& context) {
  const config::Configuration& record = context.record;
  try {
    const MachineContext::PortPins pins = context.PortPinsNow();
    const std::uint8_t heating = ControlBit(record, pins.chauffe);
    const std::uint8_t enable = ControlBit(record, pins.moteur);
    // The function is fetched only once, and later arms refresh only the port base and the bits.
    if (prepared.control.load() == nullptr) prepared.control.store(context.port.EmergencyControl());
    prepared.base.store(static_cast<std::int16_t>(record.Port));
    prepared.clear.store(heating);
    prepared.set.store(enable);
  } catch (const std::exception&) {
    // No utility object: the path keeps what it had.
  }
}

void EmergencyStop() {
  const input32::PortLibrary::EmergencyFunction control = prepared.control.load();
  if (control != nullptr) control(prepared.base.load(), prepared.clear.load(), prepared.set.load());
}

}  // namespace machine
