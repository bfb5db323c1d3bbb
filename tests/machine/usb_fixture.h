#pragma once
// A machine with the USB card: libmchid.so on the simulated card in the
// test's folder, driven as vkhidsim drives it; the library's notifications
// queued as a window system would and delivered at the event passes of the
// fake window (the loops' pending-input checks); a fake of what the link
// shows on the window.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "machine/usb_link.h"
#include "machine_fixture.h"
#include "mchid/simhid.h"
#include "mchid/trace.h"
#include "platform/window_message.h"

namespace machine_test {

// One window, its procedure slot and its message queue.
class FakeWindowSystem : public platform::WindowMessageService {
 public:
  static constexpr platform::WindowHandle kWindow = 11;

  bool Post(const platform::WindowMessage& message) override;
  platform::WindowProc SetWindowLong(platform::WindowHandle window, int slot,
                                     platform::WindowProc procedure);
  bool Waiting() const;
  // Delivers what is queued now to the window's procedure.
  void Deliver();

  // What reached the procedure the window had before the subclass.
  std::vector<platform::WindowMessage> passedOn;

 private:
  mutable std::mutex mutex_;
  std::deque<platform::WindowMessage> queue_;
  platform::WindowProc procedure_;
};

class FakeUsbWindow : public machine::UsbWindow {
 public:
  void SetStatusText(int panel, const std::string& text) override {
    panels.at(static_cast<std::size_t>(panel - 1)) = text;
  }
  void SetStatusPicture(int panel, int picture) override {
    pictures.at(static_cast<std::size_t>(panel - 1)) = picture;
  }
  void SetLedEntree(int picture) override { led = picture; }
  void Relire_Configuration() override;

  std::array<std::string, 2> panels = {"Détection de l' interface", "Version"};
  std::array<int, 2> pictures{};
  int led = 0;
  int reloads = 0;
  // What a reload of VELKOR.INI puts back: the pins of the fixture.
  config::Configuration* record = nullptr;
};

class UsbTest : public MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plugs the card (or another device) in from outside and delivers what
  // the library tells the window about it.
  void Plug(mchid::SimDeviceId id = {}, const std::string& serial = "CARD42");
  void Unplug(mchid::SimDeviceId id = {});
  void Input(const std::vector<std::uint8_t>& report);
  // Delivers the notifications until one with this first parameter came.
  void DeliverUntil(std::uintptr_t notice);

  std::vector<mchid::ReportRecord> Reports() const;
  // The steps of X1 (step pin 3, direction pin 2 on the card) in the reports.
  std::vector<mchid::CardStep> X1Steps() const;

  std::shared_ptr<FakeWindowSystem> windows_ = std::make_shared<FakeWindowSystem>();
  FakeUsbWindow usbWindow_;
  std::unique_ptr<machine::UsbLink> link_;
  std::unique_ptr<mchid::SimCardFile> card_;
};

mchid::HidLibrary& Hid();

}  // namespace machine_test
