#pragma once
// Everything the machine module works with, passed by reference: the record
// (which holds the Bits reference and the stop flag), the port binder, the
// configuration window, the event pump, the USB link and the motor test
// window's state. One instance per run; a test makes its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/record.h"
#include "input32/port.h"
#include "machine/window.h"
#include "platform/deadline_wait.h"
#include "platform/realtime.h"

namespace machine {

class TestAvanceModel;
class UsbLink;

class MachineContext {
 public:
  MachineContext(config::Configuration& record, input32::PortLibrary& port, ConfigWindow& window,
                 EventPump& pump,
                 platform::SchedulingCalls scheduling = platform::SchedulingCalls::System());
  ~MachineContext();
  MachineContext(const MachineContext&) = delete;
  MachineContext& operator=(const MachineContext&) = delete;

  config::Configuration& record;
  input32::PortLibrary& port;
  ConfigWindow& window;
  EventPump& pump;
  // The USB card's link (machine/usb_link.h); without one no card is ever
  // seen and the motor reports go nowhere.
  UsbLink* usb = nullptr;
  // The output byte the next USB motor report carries.
  std::uint8_t Etat_Sorties_USB = 0;
  // The port's own heating and motor-enable pins while the card's outputs
  // stand in the record's pin fields (from plug-in to unplug): the port's
  // safe state always goes to its own lines.
  struct PortPins {
    std::int32_t chauffe = 0;
    std::int32_t moteur = 0;
  };
  std::optional<PortPins> portPinsUnderCard;
  PortPins PortPinsNow() const {
    return portPinsUnderCard.value_or(PortPins{record.Pin_Chauffe, record.Pin_Moteur});
  }
  // Step loops running now (nested ones count too).
  int movesRunning = 0;
  // Real-time scheduling of the moves (MoveScope) and the wait between the
  // events of a step loop, both of the thread that runs the moves.
  platform::RealtimeScheduling realtime;
  platform::DeadlineWait wait;
  // The quiet notice about real-time scheduling: "" until it is told, once a run.
  std::string schedulingNotice;

  // The motor test window's state, loaded (not shown) at its first use.
  TestAvanceModel& TestAvance();
  bool TestAvanceLoaded() const { return testAvance_ != nullptr; }

 private:
  std::unique_ptr<TestAvanceModel> testAvance_;
};

// Pending-input check: one event pass only when input waits.
void PendingCheck(MachineContext& context);

}  // namespace machine
