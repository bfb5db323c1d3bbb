/*
 * Drives the heating and motor-enable outputs through the parallel port's control register and
 * mirrors the motor state to the USB card. Each switch arms the emergency stop, reads the control
 * register, changes one bit and writes the register back. The bit index comes from BitEquiv
 * applied to the pins PortPinsNow gives. Etat_Sorties_USB is set even when the port does not
 * answer, and the boolean result reports the port alone.
 */
#include "machine/port_control.h"

#include "machine/bits.h"
#include "machine/bits_call.h"
#include "machine/emergency_stop.h"
#include "machine/usb_link.h"

namespace machine {

namespace {

void SendUsbMotorReport(MachineContext& context) {
  // Without a USB link no report goes out, but the state already stored in Etat_Sorties_USB stays.
  if (context.usb != nullptr) context.usb->SendMotorReport(context.Etat_Sorties_USB);
}

}  // namespace

bool ReadRegister(MachineContext& context, std::int16_t address, std::int32_t& value) {
  std::int16_t raw = 0;
  if (!context.port.Inp32(address, raw)) return false;
  value = raw;
  return true;
}

bool WriteRegister(MachineContext& context, std::int16_t address, std::int32_t value) {
  // Only the low eight bits reach the port: a value of 0x1A3 is written as 0xA3.
  return context.port.Out32(address, static_cast<std::int16_t>(value & 0xFF));
}

bool Chauffe_Off(MachineContext& context) {
  const config::Configuration& record = context.record;
  ArmEmergencyStop(context);
  std::int32_t controle = 0;
  bool portOk = ReadRegister(context, ControlRegister(record), controle);
  if (portOk) {
    BitSet(controle, BitEquiv(record, context.PortPinsNow().chauffe), false);
    portOk = WriteRegister(context, ControlRegister(record), controle);
  }
  // All USB outputs are cleared here, the motor-enable state included, even when the port read
  // failed.
  context.Etat_Sorties_USB = 0;
  context.window.SetPB_Chauffe(0);
  context.pump.DoEvents();
  return portOk;
}

bool Moteurs_On(MachineContext& context) {
  const config::Configuration& record = context.record;
  ArmEmergencyStop(context);
  if (context.window.IsVisible()) context.window.SetCommand2Colour(StopButtonColour::Yellow);
  std::int32_t controle = 0;
  bool portOk = ReadRegister(context, ControlRegister(record), controle);
  if (portOk) {
    const int enable = BitEquiv(record, context.PortPinsNow().moteur);
    // The bit is cleared only when it is set, so an enable line already low costs no write;
    // Moteurs_Off sets the same bit.
    if (BitTest(controle, enable)) {
      BitSet(controle, enable, false);
      portOk = WriteRegister(context, ControlRegister(record), controle);
    }
  }
  // The USB state becomes kUsbMotorsEnabled alone, so any other bit held in Etat_Sorties_USB is
  // dropped.
  context.Etat_Sorties_USB = kUsbMotorsEnabled;
  SendUsbMotorReport(context);
  return portOk;
}

bool Moteurs_Off(MachineContext& context) {
  const config::Configuration& record = context.record;
  ArmEmergencyStop(context);
  if (context.window.IsVisible()) context.window.SetCommand2Colour(StopButtonColour::ButtonFace);
  std::int32_t controle = 0;
  bool portOk = ReadRegister(context, ControlRegister(record), controle);
  if (portOk) {
    BitSet(controle, BitEquiv(record, context.PortPinsNow().moteur), true);
    portOk = WriteRegister(context, ControlRegister(record), controle);
  }
  context.Etat_Sorties_USB = 0;
  SendUsbMotorReport(context);
  return portOk;
}

}  // namespace machine
