#pragma once
// The outputs made safe from a signal handler (platform/exit_signals.h): the
// heating bit of the configured port cleared and its motor-enable bit set
// (drivers disabled), through the port library's emergency path, which only
// touches a port already open. Which port and which bits is prepared while
// all is well, each time the outputs are driven, so that the handler itself
// only loads a few values and makes one call.
#include "machine/context.h"

namespace machine {

// Prepares the emergency path for the record's port and pins. Never throws:
// without a port library or utility object the path stays as it was.
void ArmEmergencyStop(MachineContext& context);

// The emergency action. Async-signal-safe.
void EmergencyStop();

}  // namespace machine
