/*
 * Test doubles and a fixture for tests of the USB link. FakeWindowSystem queues messages posted to
 * its one window and hands them to whatever procedure the link installed through SetWindowLong;
 * anything the link passes on lands in a recording default procedure as passedOn. UsbTest::SetUp
 * points the HID library at a simulated card in the test folder through environment variables,
 * connects the link, and routes the move window's waiting and deliver hooks to the fake, so a
 * running move can pump messages. Plug, Unplug and Input change the card, then deliver until the
 * matching notice appears; Reports and X1Steps read the simulator's trace file.
 */
#include "usb_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

namespace machine_test {

bool FakeWindowSystem::Post(const platform::WindowMessage& message) {
  // Only the one fake window takes messages; the lock guards queue_, which Waiting and Deliver
  // also read under the same mutex.
  if (message.window != kWindow) return false;
  const std::lock_guard lock(mutex_);
  queue_.push_back(message);
  return true;
}

platform::WindowProc FakeWindowSystem::SetWindowLong(platform::WindowHandle window, int slot,
                                                     platform::WindowProc procedure) {
  if (window != kWindow || slot != machine::UsbLink::kWindowProcSlot) return {};
  platform::WindowProc previous = std::move(procedure_);
  procedure_ = std::move(procedure);
  // The first installation gets back a recording procedure, so messages the link hands on to the
  // previous procedure end up in passedOn. Later installations get back the procedure they
  // replace.
  if (previous) return previous;
  // The window's own procedure: notes what it is passed.
  return [this](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
    passedOn.push_back({w, m, wp, lp});
    return std::intptr_t{0};
  };
}

bool FakeWindowSystem::Waiting() const {
  const std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void FakeWindowSystem::Deliver() {
  std::deque<platform::WindowMessage> now;
  {
    const std::lock_guard lock(mutex_);
    // The queue is swapped out under the lock and delivered without it. A procedure that posts
    // again while it runs neither deadlocks nor sees its own message before the next Deliver.
    now.swap(queue_);
  }
  for (const platform::WindowMessage& m : now) {
    platform::CallWindowProcA(procedure_, m.window, m.message, m.wParam, m.lParam);
  }
}

void FakeUsbWindow::Relire_Configuration() {
  ++reloads;
  // Stands in for a configuration reload: it counts the call and sets the masks and the heating
  // and motor pins the link reads afterwards.
  record->Masques = config::PinMasks::AfterLoad();
  record->Pin_Chauffe = 16;
  record->Pin_Moteur = 17;
}

mchid::HidLibrary& Hid() {
  // Static, so the library is loaded once and shared by every test in the process.
  static mchid::HidLibrary hid(nullptr, VK_PROGRAM_DIR "/libmchid.so");
  return hid;
}

void UsbTest::SetUp() {
  MachineTest::SetUp();
  // The variables must be set before the card file is opened and the link connects, or the HID
  // library would not find the simulated card.
  setenv("VK_HID", "sim", 1);
  setenv("VK_SIMHID_DIR", Folder().c_str(), 1);
  platform::SetWindowMessageService(windows_);
  card_ = std::make_unique<mchid::SimCardFile>(*mchid::SimCardFile::Open(Folder()));
  usbWindow_.record = &record_;
  link_ = std::make_unique<machine::UsbLink>(
      Context(), Hid(), usbWindow_,
      [this](platform::WindowHandle w, int slot, platform::WindowProc p) {
        return windows_->SetWindowLong(w, slot, std::move(p));
      });
  Context().usb = link_.get();
  window_.waiting = [this] { return windows_->Waiting(); };
  window_.deliver = [this] { windows_->Deliver(); };
  // Connecting installs the link's window procedure through the fake; every later delivery depends
  // on that, so the test stops here if it fails.
  ASSERT_TRUE(link_->Connexion_USB(FakeWindowSystem::kWindow));
}

void UsbTest::TearDown() {
  // Etat is set to "FIN" before disconnecting, and Context().usb is cleared before the link is
  // destroyed, so the context never holds a pointer to a freed link.
  record_.Etat = "FIN";
  link_->Deconnexion_USB();
  Context().usb = nullptr;
  link_.reset();
  platform::SetWindowMessageService(nullptr);
  unsetenv("VK_HID");
  unsetenv("VK_SIMHID_DIR");
  MachineTest::TearDown();
}

void UsbTest::DeliverUntil(std::uintptr_t notice) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Only messages passed on after this call count, so a notice left over from an earlier step
  // cannot end the wait. The wait gives up with a failure after 5 s, polling every 2 ms.
  const std::size_t before = windows_->passedOn.size();
  for (;;) {
    windows_->Deliver();
    for (std::size_t i = before; i < windows_->passedOn.size(); ++i) {
      const platform::WindowMessage& m = windows_->passedOn[i];
      if (m.message == mchid::kNotifyMessage && m.wParam == notice) return;
    }
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "notice " << notice << " never came";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void UsbTest::Plug(mchid::SimDeviceId id, const std::string& serial) {
  ASSERT_TRUE(card_->Plug(id, serial));
  DeliverUntil(mchid::kChanged);
}

void UsbTest::Unplug(mchid::SimDeviceId id) {
  ASSERT_TRUE(card_->Unplug(id));
  DeliverUntil(mchid::kChanged);
}

void UsbTest::Input(const std::vector<std::uint8_t>& report) {
  ASSERT_TRUE(card_->Input({}, report));
  DeliverUntil(mchid::kReadReady);
}

std::vector<mchid::ReportRecord> UsbTest::Reports() const {
  const auto trace = mchid::ReadReportTrace(Folder() / mchid::kSimTraceFileName);
  // A missing or unreadable trace file reads as no reports.
  return trace ? trace->records : std::vector<mchid::ReportRecord>{};
}

std::vector<mchid::CardStep> UsbTest::X1Steps() const {
  // Decodes the report trace using one pair of card lines for the X1 motor.
  const std::vector<mchid::CardLines> x1 = {{0x40, 0x80}};
  const auto reports = Reports();
  return mchid::DecodeCardSteps(reports, x1);
}

}  // namespace machine_test
