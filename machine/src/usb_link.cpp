/*
 * Links the program to the USB interface card through the HID library. Connexion_USB connects and
 * replaces the window procedure, so that the library's notifications reach WindowProc_USB.
 * WindowProc_USB sends plug, unplug, change and read notices to their handlers and then passes
 * every message on to the earlier procedure. When the card is plugged in, its pins and masks
 * replace those of the configuration, and the time of a two-report write is stored in Temps_USB.
 * When it is unplugged, the saved pins are dropped and the configuration is read again. BufferUSB
 * is the one report buffer used by Send, SendMotorReport, the step loop and the input reads.
 */
#include "machine/usb_link.h"

#include "config/record.h"

namespace machine {

namespace {

// Six characters of the serial number are asked for, and the status field pads them with spaces to
// seventeen.
constexpr int kSerialLength = 6;
constexpr std::size_t kSerialField = 17;

// The card's own bit layout (byte 3 of its reports): step lines on the
// pins 3, 5, 7, 9 of the configuration, direction lines on 2, 4, 6, 8.
struct CardPin {
  int pin;
  std::uint8_t bit;
};
// Each step and direction pin has its own bit in byte 3 of a report.
constexpr CardPin kCardSteps[] = {{3, 0x40}, {5, 0x10}, {7, 0x04}, {9, 0x01}};
constexpr CardPin kCardDirections[] = {{2, 0x80}, {4, 0x20}, {6, 0x08}, {8, 0x02}};

constexpr std::int32_t kCardPinChauffe = 16;
constexpr std::int32_t kCardMasqueChauffe = 128;
constexpr std::int32_t kCardPinMoteur = 32;

constexpr std::uint8_t kInputBit = 0x40;

}  // namespace

void SetCardPinMasks(config::PinMasks& masks) {
  for (const CardPin& step : kCardSteps) masks.Masque_Avance.set(step.pin, step.bit);
  for (const CardPin& direction : kCardDirections) {
    masks.Masque_Sens_A.set(direction.pin, direction.bit);
    // The B direction masks are all zero, so that direction sets no direction bit.
    masks.Masque_Sens_B.set(direction.pin, 0);
  }
}

UsbLink::UsbLink(MachineContext& context, mchid::HidLibrary& hid, UsbWindow& window,
                 SetWindowLong setWindowLong)
    : context_(context), hid_(hid), window_(window), setWindowLong_(std::move(setWindowLong)) {}

UsbLink::~UsbLink() {
  // The library is released only if the last Connect succeeded and no Deconnexion_USB has run
  // since.
  if (connected_) hid_.Disconnect();
}

bool UsbLink::Connexion_USB(platform::WindowHandle window) {
  Hwnd_USB = window;
  const bool connected = hid_.Connect(window);
  connected_ = connected;
  // The window procedure is replaced even when Connect failed, and the earlier one is kept in
  // Proc_Origine for chaining and for Deconnexion_USB.
  Proc_Origine = setWindowLong_(window, kWindowProcSlot,
                                [this](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp,
                                       std::intptr_t lp) { return WindowProc_USB(w, m, wp, lp); });
  return connected;
}

std::intptr_t UsbLink::WindowProc_USB(platform::WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == mchid::kNotifyMessage) {
    // lParam carries the device handle, narrowed to the library's 32-bit handles.
    const auto handle = static_cast<std::int32_t>(lParam);
    switch (wParam) {
      case mchid::kPlugged:
        OnPlugged(handle);
        break;
      case mchid::kUnplugged:
        OnUnplugged(handle);
        break;
      case mchid::kChanged:
        OnChanged();
        break;
      case mchid::kReadReady:
        OnRead(handle);
        break;
      default:
        break;
    }
  }
  // Every message, notifications included, still reaches the earlier procedure.
  return platform::CallWindowProcA(Proc_Origine, window, message, wParam, lParam);
}

void UsbLink::Deconnexion_USB() {
  hid_.Disconnect();
  connected_ = false;
  setWindowLong_(Hwnd_USB, kWindowProcSlot, Proc_Origine);
  // While Etat is "FIN" the configuration is not read again.
  if (context_.record.Etat != "FIN") window_.Relire_Configuration();
  window_.SetStatusPicture(1, kPictureDisconnected);
  window_.SetStatusText(1, "USB déconnecté");
}

void UsbLink::OnChanged() {
  // A change in the device list turns on read notices for the card's handle, which is 0 when no
  // card is attached.
  const std::int32_t handle = hid_.GetHandle(mchid::kCardVendorId, mchid::kCardProductId);
  hid_.SetReadNotify(handle, true);
}

void UsbLink::OnPlugged(std::int32_t handle) {
  // HID devices other than the card are ignored.
  if (!IsTheCard(handle)) return;
  window_.SetStatusPicture(1, kPictureConnected);
  window_.SetStatusText(1, "Device USB Connecté");
  std::string serial = hid_.GetSerialNumber(handle, kSerialLength);
  // The serial number is padded with spaces, or cut, to the width of the status field.
  serial.resize(kSerialField, ' ');
  window_.SetStatusText(2, serial);
  context_.record.Carte_USB = true;
  Brochage_USB();
  Temps_Ecriture_USB();
}

void UsbLink::OnUnplugged(std::int32_t handle) {
  if (!IsTheCard(handle)) return;
  window_.SetStatusText(1, "Device USB déconnecté");
  window_.SetStatusText(2, "----------");
  window_.SetStatusPicture(1, kPictureDisconnected);
  context_.record.Carte_USB = false;
  // Clearing the saved pins lets the next plug-in save the configuration's own pins again.
  context_.portPinsUnderCard.reset();
  // The pins and masks Brochage_USB replaced come back from VELKOR.INI.
  window_.Relire_Configuration();
}

void UsbLink::OnRead(std::int32_t handle) {
  if (!hid_.Read(handle, BufferUSB.data())) return;
  // The input bit in byte 2 of the report chooses the input LED picture.
  window_.SetLedEntree((BufferUSB[2] & kInputBit) != 0 ? kPictureDisconnected : kPictureInputOff);
}

void UsbLink::Brochage_USB() {
  config::Configuration& record = context_.record;
  // The pins are saved only when none are held, so a second plug-in without an unplug keeps the
  // first saved pins instead of the card's.
  if (!context_.portPinsUnderCard) {
    context_.portPinsUnderCard = MachineContext::PortPins{record.Pin_Chauffe, record.Pin_Moteur};
  }
  // Masks are created first when the configuration has none, so the card's masks always have a
  // place to go.
  if (!record.Masques) record.Masques = config::PinMasks::AfterLoad();
  SetCardPinMasks(*record.Masques);
  context_.Etat_Sorties_USB = 0;
  record.Pin_Chauffe = kCardPinChauffe;
  Masque_Chauffe_USB = kCardMasqueChauffe;
  record.Pin_Moteur = kCardPinMoteur;
}

void UsbLink::Temps_Ecriture_USB() {
  const std::int64_t start = platform::CounterNow();
  BufferUSB[0] = 0;
  BufferUSB[1] = kUsbOutputs;
  Send();
  Send();
  // Both results of Send are ignored, so a failed write still yields a time; StepPeriodUsb paces
  // the steps from Temps_USB.
  Temps_USB =
      platform::Currency::FromDouble(platform::CounterSeconds(start, platform::CounterNow()));
}

bool UsbLink::Send() {
  return hid_.WriteEx(mchid::kCardVendorId, mchid::kCardProductId, BufferUSB.data());
}

void UsbLink::SendMotorReport(std::uint8_t etatSorties) {
  BufferUSB[0] = 0;
  BufferUSB[1] = kUsbOutputs;
  BufferUSB[2] = etatSorties;
  // Byte 3 holds the step and direction lines, so a motor report leaves every step and direction
  // line low.
  BufferUSB[3] = 0;
  Send();
}

bool UsbLink::IsTheCard(std::int32_t handle) {
  // Both identifiers must match; an unbound library answers 0 for both, which never matches the
  // card.
  return hid_.GetVendorID(handle) == mchid::kCardVendorId &&
         hid_.GetProductID(handle) == mchid::kCardProductId;
}

}  // namespace machine
