/*
 * Drives the heating and reads the inputs, either through the port or through the USB card.
 * Boucle_Chauffe runs one heating burst per pass, by ThreadChauffe on the port or by
 * Periode_Chauffe_USB on the card. It keeps going until the calibration button is hidden or the
 * program ends, and gives the event loop a turn on each pass. Surveille_Entrees shows whether the
 * machine is in manual mode, together with the timer count that Mesure_Timer takes by sampling the
 * timer input over a fixed window.
 */
#include "machine/heating.h"

#include <array>
#include <cmath>
#include <exception>

#include "machine/bits.h"
#include "machine/bits_call.h"
#include "machine/emergency_stop.h"
#include "machine/move_scope.h"
#include "machine/port_control.h"
#include "machine/step_loop.h"
#include "machine/usb_link.h"
#include "platform/clock.h"
#include "platform/numtext.h"

namespace machine {

namespace {

constexpr int kManualModeBit = 5;  // status register, pin 12
constexpr std::uint8_t kTimerInputHigh = 0x40;
// Sampling windows of Mesure_Timer in milliseconds: the card's count is multiplied by 4 there,
// which scales its 125 ms window to the port's 500 ms.
constexpr int kPortTimerWindowMs = 500;
constexpr int kCardTimerWindowMs = 125;

// Etat holds "FIN" while the program is ending, and every loop in this file stops on it.
bool Ending(const config::Configuration& record) { return record.Etat == "FIN"; }

// One burst of the utility object on the configured port; false when it
// cannot run (no port library, no utility object).
bool PortBurst(MachineContext& context, BitsMember& threadChauffe, int percentage) {
  config::Configuration& record = context.record;
  // The percentage by value: the member's clamp of 100 to 99 stays there.
  std::array<platform::Variant, 4> args = {
      platform::Variant(static_cast<std::int16_t>(percentage)),
      platform::Variant::Ref(record.Pin_Timer), platform::Variant::Ref(record.Pin_Chauffe),
      platform::Variant(static_cast<std::int16_t>(record.Port))};
  // Any exception from the call ends the heating loop through the false result.
  try {
    threadChauffe(args);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void Boucle_Chauffe(MachineContext& context, HeatingControls& controls) {
  config::Configuration& record = context.record;
  // Armed before the loop, so that an emergency stop during heating finds its port and bits ready.
  ArmEmergencyStop(context);
  // Held for the whole loop, as for a move, so real-time scheduling covers every burst.
  const MoveScope scope(context);
  BitsMember threadChauffe(record, "ThreadChauffe");
  while (controls.Command4Visible(1) && !Ending(record)) {
    controls.FollowCalibration();
    // The card path needs both the record flag and a link; with the flag set but no link, the port
    // burst runs instead.
    if (record.Carte_USB && context.usb != nullptr) {
      // Byte 1 marks the buffer as an outputs report before the period sends it.
      context.usb->BufferUSB[1] = kUsbOutputs;
      if (!Periode_Chauffe_USB(context)) {
        UsbCardLost(context, "the heating is stopped");
        return;
      }
    } else if (!PortBurst(context, threadChauffe, controls.HeatingPercentage())) {
      return;
    }
    // Runs on every pass, not only when input waits, so the window stays responsive between
    // bursts.
    context.pump.DoEvents();
    // Nothing is due: returns at once, but lets a real-time thread give the
    // system its share instead of being stopped for it in mid-burst.
    context.wait.Until(platform::CounterNow());
  }
}

// Sets and clears the heating bits of byte 2, with a report after each change, for the on-time,
// which is Indice percent of kUsbHeatingPeriod. It then waits out the rest of the period. For
// example, at 40 percent it toggles for 0.4 × kUsbHeatingPeriod seconds and sends nothing until
// the period ends.
bool Periode_Chauffe_USB(MachineContext& context) {
  UsbLink& usb = *context.usb;
  std::array<std::uint8_t, mchid::kBufferSize>& buffer = usb.BufferUSB;
  const auto heatingMask =
      static_cast<std::uint8_t>(usb.Masque_Chauffe_USB + context.record.Pin_Chauffe);
  const double onTime = kUsbHeatingPeriod * platform::FieldValue(context.window.Indice()) / 100;
  const std::int64_t start = platform::CounterNow();
  // At 0 percent no report is sent, and at 100 percent the toggling fills the whole period.
  while (platform::CounterSeconds(start, platform::CounterNow()) < onTime) {
    // OR sets only the heating bits, and the XOR below clears them because they were just set; the
    // other bits of byte 2 are kept.
    buffer[2] = static_cast<std::uint8_t>(buffer[2] | heatingMask);
    if (!usb.Send()) return false;
    buffer[2] = static_cast<std::uint8_t>(buffer[2] ^ heatingMask);
    if (!usb.Send()) return false;
  }
  // The wait is measured from the start, so time spent sending comes out of the off-time instead
  // of lengthening the period.
  context.wait.Until(start +
                     platform::CounterTicks(platform::Currency::FromDouble(kUsbHeatingPeriod)));
  PendingCheck(context);
  return true;
}

void Surveille_Entrees(MachineContext& context, HeatingControls& controls) {
  config::Configuration& record = context.record;
  while (controls.Command4Visible(3) && !Ending(record)) {
    std::int32_t status = 0;
    // A failed register read ends the watch.
    if (!ReadRegister(context, StatusRegister(record), status)) return;
    const bool manual = BitTest(status, kManualModeBit);
    if (manual) {
      controls.SetLabel42("Manuel");
      controls.SetText11("0");
    }
    // On the card both branches run when manual mode is set, so "PC" and the measured count
    // replace "Manuel" and 0. On the port only one branch runs.
    if (record.Carte_USB || !manual) {
      controls.SetLabel42("PC");
      controls.SetText11(platform::NumberText(std::floor(Mesure_Timer(context))));
    }
    context.pump.DoEvents();
  }
}

double Mesure_Timer(MachineContext& context) {
  config::Configuration& record = context.record;
  UsbLink* card = record.Carte_USB ? context.usb : nullptr;
  const int window = card != nullptr ? kCardTimerWindowMs : kPortTimerWindowMs;
  // The card reports its timer level in byte 2, so no port bit is needed.
  const int timerBit = card != nullptr ? 0 : BitEquiv(record, record.Pin_Timer);
  long count = 0;
  const std::int16_t start = platform::Millis16();
  for (;;) {
    // A window also ends when the 16-bit reading wraps below its start.
    const std::int16_t now = platform::Millis16();
    if (!(now - start < window && now >= start)) break;
    if (card != nullptr) {
      card->BufferUSB[0] = 0;
      card->BufferUSB[1] = kUsbTimerRequest;
      // A failed send ends the window early, keeping the count taken so far.
      if (!card->Send()) break;
      // Byte 2 holds what the last input report left there.
      if (card->BufferUSB[2] == kTimerInputHigh) ++count;
    } else {
      std::int32_t status = 0;
      if (!ReadRegister(context, StatusRegister(record), status)) break;
      if (BitTest(status, timerBit)) ++count;
    }
  }
  // For example, 50 high samples give 200 on the card and 50 / 30 ≈ 1.67 on the port, which
  // Surveille_Entrees shows floored as 200 and 1.
  return card != nullptr ? count * 4.0 : count / 30.0;
}

}  // namespace machine
