#include "machine/step_loop.h"

#include <algorithm>
#include <array>
#include <limits>

#include "machine/bits_call.h"
#include "machine/pacing.h"
#include "machine/port_control.h"
#include "machine/position.h"
#include "machine/usb_link.h"
#include "platform/messagebox.h"

namespace machine {

namespace {

// A deadline that never comes.
constexpr std::int64_t kNothingDue = std::numeric_limits<std::int64_t>::max();

// One heating tick with the On/Off button on: the heating bit comes on once
// the tick count reaches the threshold.
bool HeatingTick(MachineContext& context, BitsMember& bitSet, int heatingBit, bool on) {
  const std::int16_t control = ControlRegister(context.record);
  std::int32_t controle = 0;
  if (!ReadRegister(context, control, controle)) return false;
  std::array<platform::Variant, 3> args = {platform::Variant::Ref(controle),
                                           platform::Variant(static_cast<std::int32_t>(heatingBit)),
                                           platform::Variant(on)};
  bitSet(args);
  return WriteRegister(context, control, controle);
}

}  // namespace

platform::Currency StepPeriodOf(const MachineContext& context, double NbPas) {
  return StepPeriod(context.window.HScroll1().value, NbPas, context.record.X1_mm);
}

MoveEnd Deplace_LPT(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                    const std::string& Code) {
  config::Configuration& record = context.record;
  const std::int16_t data = DataRegister(record);
  BitsMember bitSet(record, "BitSet");

  // The direction lines settle before the first step rises, not with it.
  if (NbPas > 0) {
    if (!WriteRegister(context, data, Sens)) return MoveEnd::PortUnavailable;
    PulseWait();
  }

  std::int64_t tPas = platform::CounterNow();
  std::int64_t stepLinesLow = tPas;  // when the step lines last fell
  bool armed = false;                // P: a step was issued and the period has not run out yet
  std::int64_t n = 0;
  int c = 0;
  while (static_cast<double>(n) < NbPas) {
    const platform::Currency period = StepPeriodOf(context, NbPas);
    const platform::Currency heating = HeatingWindow(context.window.Indice());
    const platform::Currency window = StepWindow(heating);
    const int threshold = HeatingThreshold(context.window.HScroll11());
    const int heatingBit = BitEquiv(record, record.Pin_Chauffe);
    const std::int64_t tChauffe = platform::CounterNow();
    const std::int64_t windowOver = tChauffe + platform::CounterTicks(window) + 1;
    std::int64_t now = platform::CounterNow();
    for (;;) {
      if (platform::CounterSeconds(tChauffe, now) > window.value()) break;
      // A heating window that rounds to 0 has no heating tick.
      const bool ticking = heating.raw() != 0 && context.window.PB_Chauffe() == 1;
      if (heating.raw() != 0) {
        ++c;
        if (ticking && !HeatingTick(context, bitSet, heatingBit, c >= threshold)) {
          return MoveEnd::PortUnavailable;
        }
      }
      std::int64_t nextStep = kNothingDue;
      if (static_cast<double>(n) < NbPas) {
        // The next period runs from the moment this step fell due, so the
        // pulse and the display do not stretch every period.
        std::int64_t due = now;
        if (platform::CounterSeconds(tPas, now) >= period.value()) {
          if (!WriteRegister(context, data, Sens)) return MoveEnd::PortUnavailable;
          // The lines stay low a pulse wait between two steps; the display
          // and the checks since they fell count towards it, so at full
          // speed they take no extra time.
          PulseWaitFrom(stepLinesLow);
          armed = false;
        } else {
          due = platform::CounterNow();
        }
        if (!armed) {
          armed = true;
          if (!WriteRegister(context, data, Sens | Pas)) return MoveEnd::PortUnavailable;
          PulseWait();
          if (!WriteRegister(context, data, Sens)) return MoveEnd::PortUnavailable;
          stepLinesLow = platform::CounterNow();
          ++n;
          Affiche_Position(context, Code);
          tPas = due;
        }
        if (static_cast<double>(n) < NbPas) nextStep = tPas + platform::CounterTicks(period);
      }
      // Sleep until what is due next: a heating tick at every pass, the next
      // step to the tick; the end of the window and the next pending-input
      // check at any time from then on.
      context.wait.Until(ticking ? now : nextStep,
                         std::min(windowOver, context.pump.NextCheckDue()));
      now = platform::CounterNow();
      PendingCheck(context);
    }
    // Also here, so that a heating window without a pass still lets STOP through.
    PendingCheck(context);
    if (record.Arret == 1) {
      Moteurs_Off(context);
      Chauffe_Off(context);
      return MoveEnd::Stopped;
    }
    if (c > threshold) c = 1;
  }
  return MoveEnd::Done;
}

MoveEnd Deplace_USB(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                    const std::string& Code) {
  UsbLink* usb = context.usb;
  if (usb == nullptr) return MoveEnd::UsbUnavailable;
  config::Configuration& record = context.record;
  std::array<std::uint8_t, mchid::kBufferSize>& buffer = usb->BufferUSB;
  const auto heatingMask = static_cast<std::uint8_t>(usb->Masque_Chauffe_USB + record.Pin_Chauffe);

  // The direction lines settle in the report before the first step, not with it.
  if (NbPas > 0) buffer[3] = Sens;

  std::int64_t tPas = platform::CounterNow();
  bool armed = false;  // P
  std::int64_t n = 0;
  int c = 0;
  while (static_cast<double>(n) < NbPas) {
    const platform::Currency period =
        StepPeriodUsb(context.window.HScroll1().value, NbPas, record.X1_mm, usb->Temps_USB);
    const platform::Currency heating = HeatingWindowUsb(context.window.Indice());
    const platform::Currency window = StepWindow(heating);
    const double threshold = HeatingThresholdUsb(context.window.HScroll11());
    const std::int64_t tChauffe = platform::CounterNow();
    std::int64_t now = tChauffe;
    int stepsInWindow = 0;
    for (;;) {
      if (platform::CounterSeconds(tChauffe, now) > window.value()) break;
      if (heating.raw() != 0) {
        ++c;
        if (context.window.PB_Chauffe() == 1) {
          buffer[2] = c >= threshold ? static_cast<std::uint8_t>(buffer[2] ^ heatingMask)
                                     : kUsbMotorsEnabled;
        }
      }
      const bool stepsLeft = static_cast<double>(n) < NbPas;
      if (stepsLeft && platform::CounterSeconds(tPas, now) >= period.value()) {
        buffer[3] = Sens;
        armed = false;
      }
      buffer[0] = 0;
      buffer[1] = kUsbOutputs;
      if (!usb->Send()) return UsbCardLost(context, "the move is stopped");
      if (stepsLeft && !armed) {
        buffer[3] = static_cast<std::uint8_t>(Sens | Pas);
        armed = true;
        ++n;
        ++stepsInWindow;
        tPas = platform::CounterNow();
      }
      if (!usb->Send()) return UsbCardLost(context, "the move is stopped");
      now = platform::CounterNow();
    }
    PendingCheck(context);
    if (record.Arret == 1) return MoveEnd::Stopped;
    if (!record.Carte_USB) return UsbCardLost(context, "the move is stopped");
    // Every step counts in the display, however many the window held.
    for (int step = 0; step < stepsInWindow; ++step) Affiche_Position(context, Code);
    if (c > threshold) c = 1;
  }
  return MoveEnd::Done;
}

MoveEnd UsbCardLost(MachineContext& context, const char* whatStopped) {
  config::Configuration& record = context.record;
  record.Arret = 1;
  if (record.Etat != "FIN") {
    platform::ShowMessage(std::string("The USB card does not answer any more (unplugged, or "
                                      "failing): ") +
                              whatStopped + " and the heating switched off.",
                          "USB", platform::Buttons::Ok, platform::Icon::Warning);
  }
  return MoveEnd::CardLost;
}

MoveEnd Deplace(MachineContext& context, double NbPas, std::uint8_t Sens, std::uint8_t Pas,
                const std::string& Code) {
  struct Running {
    explicit Running(int& count) : count_(count) { ++count_; }
    ~Running() { --count_; }
    int& count_;
  } running(context.movesRunning);
  if (context.record.Carte_USB) return Deplace_USB(context, NbPas, Sens, Pas, Code);
  return Deplace_LPT(context, NbPas, Sens, Pas, Code);
}

}  // namespace machine
