#pragma once
// The step loops. A move runs inside the click that started it, keeps time
// by the counter (sleeping until shortly before what is due next, then
// spinning to it) and lets the window breathe only through the pending-input
// check; it sees a STOP (Arret = 1) at the end of its current heating window.
// Jogs and position moves run it under a MoveScope (real-time scheduling).
#include <cstdint>
#include <string>

#include "machine/context.h"
#include "platform/clock.h"

namespace machine {

enum class MoveEnd {
  Done,             // every step issued
  Stopped,          // Arret seen at the end of a heating window
  PortUnavailable,  // the port library could not be used (the user was told)
  UsbUnavailable,   // there is no USB link
  CardLost,         // the USB card went away or stopped answering (the user was told)
};

// The step period of a move of NbPas steps now: the speed scroll bar's value
// and X1's millimetres per step, whichever motors move.
platform::Currency StepPeriodOf(const MachineContext& context, double NbPas);

// NbPas steps (a fraction counts as one more) of the motors whose bits are in
// Pas, direction byte Sens; Code names them for the position display.
MoveEnd Deplace_LPT(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                    const std::string& Code);
// The same on the USB card: every pass sends two reports, byte 3 the
// direction byte, plus the step byte from the report that makes a step on:
// the step bit stays set between steps and drops for one report at each new
// one. The heating pulses go in byte 2. A STOP returns at once, leaving the
// outputs to the caller. When the card goes away or stops answering, the
// move ends with Arret set and one message.
MoveEnd Deplace_USB(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                    const std::string& Code);

// The end of a move or heating loop that lost the USB card: Arret set (so
// every loop stops and its caller switches the outputs off) and, unless the
// program is ending, one message saying what stopped.
MoveEnd UsbCardLost(MachineContext& context, const char* whatStopped);
// Deplace_USB when the USB card is in use, else Deplace_LPT.
MoveEnd Deplace(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                const std::string& Code);

}  // namespace machine
