#pragma once
// The link to the USB interface card: connecting with the configuration
// window, which receives the library's notifications through its window
// procedure; recognising the card when it is plugged in or out; the card's
// pin layout; the one report buffer and its writes; the write time.
//
// While the card is plugged in (record field Carte_USB), moves and heating
// send reports instead of writing the port.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/context.h"
#include "mchid/library.h"
#include "platform/clock.h"
#include "platform/window_message.h"

namespace machine {

// Byte 1 of the card's reports.
inline constexpr std::uint8_t kUsbOutputs = 0x11;
inline constexpr std::uint8_t kUsbTimerRequest = 0x22;
// Byte 2: motors enabled.
inline constexpr std::uint8_t kUsbMotorsEnabled = 0x20;

// What the link shows on the configuration window.
class UsbWindow {
 public:
  virtual ~UsbWindow() = default;
  // Status bar StatusUSB, panel 1 or 2: text, and picture of ImageListe.
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual void SetStatusPicture(int panel, int picture) = 0;
  // The input indicator Led_Entré(6): picture of ImageListe.
  virtual void SetLedEntree(int picture) = 0;
  // Lire_Configuration then Afficher_Configuration.
  virtual void Relire_Configuration() = 0;
};

// The card's fixed bit layout (byte 3 of its reports) written into the pin
// masks: step lines on the pins 3, 5, 7, 9 of the configuration, direction
// lines on 2, 4, 6, 8 (level A; level B clear).
void SetCardPinMasks(config::PinMasks& masks);

// Pictures of ImageListe.
inline constexpr int kPictureConnected = 1;
inline constexpr int kPictureDisconnected = 2;  // also: input on
inline constexpr int kPictureInputOff = 3;

class UsbLink {
 public:
  // The window system's SetWindowLongA: puts a window procedure in a slot
  // and returns the one it replaces.
  using SetWindowLong =
      std::function<platform::WindowProc(platform::WindowHandle, int, platform::WindowProc)>;
  static constexpr int kWindowProcSlot = -4;

  UsbLink(MachineContext& context, mchid::HidLibrary& hid, UsbWindow& window,
          SetWindowLong setWindowLong);
  // Still connected (the window went without its shutdown): disconnected.
  ~UsbLink();
  UsbLink(const UsbLink&) = delete;
  UsbLink& operator=(const UsbLink&) = delete;

  // Connects the library with the window and puts WindowProc_USB in front of
  // the window's procedure. The result of Connect: false when no card can
  // be seen (the library is missing, and has said so).
  bool Connexion_USB(platform::WindowHandle window);
  // The library's notifications go to the handlers; every message then
  // goes on to the window's previous procedure.
  std::intptr_t WindowProc_USB(platform::WindowHandle window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam);
  // At the window's end: no more notifications, the window's procedure put
  // back, the configuration read again unless the program is ending.
  void Deconnexion_USB();

  void OnChanged();
  void OnPlugged(std::int32_t handle);
  void OnUnplugged(std::int32_t handle);
  void OnRead(std::int32_t handle);

  // The card's fixed bit layout in the pin masks and the heating and motor
  // fields.
  void Brochage_USB();
  // Temps_USB from the time of two report writes.
  void Temps_Ecriture_USB();

  // Writes BufferUSB to the card; false when the card is not there or does
  // not answer.
  bool Send();
  // The motor state report: bytes 0..3 = 0, kUsbOutputs, etatSorties, 0.
  void SendMotorReport(std::uint8_t etatSorties);

  // The report buffer, shared by input and output reports: bytes a report
  // does not set keep what the buffer last held.
  std::array<std::uint8_t, mchid::kBufferSize> BufferUSB{};
  // The second heating bit of byte 2; 128 once the card is recognised.
  std::int32_t Masque_Chauffe_USB = 0;
  // Seconds two report writes take: set by the window's start-up, measured
  // again at each plug-in of the card.
  platform::Currency Temps_USB;

 private:
  bool IsTheCard(std::int32_t handle);

  MachineContext& context_;
  mchid::HidLibrary& hid_;
  UsbWindow& window_;
  SetWindowLong setWindowLong_;
  platform::WindowHandle Hwnd_USB = 0;
  platform::WindowProc Proc_Origine;
  bool connected_ = false;
};

}  // namespace machine
