// The USB card: recognition, pin layout, reports of moves, motors and
// heating, input reports and the card going away, on the simulated card.
#include <gtest/gtest.h>

#include <chrono>

#include "input32/simport.h"
#include "machine/emergency_stop.h"
#include "machine/heating.h"
#include "machine/jog.h"
#include "machine/port_control.h"
#include "machine/step_loop.h"
#include "machine/test_avance_model.h"
#include "usb_fixture.h"

namespace machine_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr mchid::SimDeviceId kMouse{0x046D, 0xC52B};

// Bytes 0..3 of a report.
Bytes Head(const mchid::ReportRecord& report) {
  return Bytes(report.bytes.begin(), report.bytes.begin() + 4);
}

TEST_F(UsbTest, TheCardPluggedInIsShownAndTakesOverTheOutputs) {
  Plug({}, "SER123456");
  EXPECT_TRUE(record_.Carte_USB);
  EXPECT_EQ(usbWindow_.panels[0], "Device USB Connecté");
  EXPECT_EQ(usbWindow_.panels[1], "SER123           ") << "6 characters in a 17-character field";
  EXPECT_EQ(usbWindow_.pictures[0], machine::kPictureConnected);
  EXPECT_EQ(record_.Pin_Chauffe, 16);
  EXPECT_EQ(record_.Pin_Moteur, 32);
  EXPECT_EQ(link_->Masque_Chauffe_USB, 128);
  // The write time is measured with two reports 00 11.
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  for (const auto& report : reports)
    EXPECT_EQ(Bytes(report.bytes.begin(), report.bytes.begin() + 2), (Bytes{0, 0x11}));
  EXPECT_GT(link_->Temps_USB.raw(), 0) << "a simulated card takes one report per millisecond";
}

struct OtherDeviceRow {
  const char* name;
  mchid::SimDeviceId id;
};

class OtherDevice : public UsbTest, public ::testing::WithParamInterface<OtherDeviceRow> {};

TEST_P(OtherDevice, PluggedOrUnpluggedChangesNothing) {
  Plug(GetParam().id);
  EXPECT_FALSE(record_.Carte_USB);
  EXPECT_EQ(usbWindow_.panels[0], "Détection de l' interface");
  EXPECT_EQ(usbWindow_.pictures[0], 0);
  Plug();
  Unplug(GetParam().id);
  EXPECT_TRUE(record_.Carte_USB);
  EXPECT_EQ(usbWindow_.panels[0], "Device USB Connecté");
  EXPECT_EQ(usbWindow_.reloads, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OtherDevice,
                         ::testing::Values(OtherDeviceRow{"other_vendor", {0x046D, 0x2007}},
                                           OtherDeviceRow{"other_product", {0x04D8, 0x000A}},
                                           OtherDeviceRow{"both_other", kMouse}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbTest, UnpluggedTheConfigurationComesBack) {
  Plug();
  Unplug();
  EXPECT_FALSE(record_.Carte_USB);
  EXPECT_EQ(usbWindow_.panels[0], "Device USB déconnecté");
  EXPECT_EQ(usbWindow_.panels[1], "----------");
  EXPECT_EQ(usbWindow_.pictures[0], machine::kPictureDisconnected);
  EXPECT_EQ(usbWindow_.reloads, 1);
}

struct MessageRow {
  const char* name;
  std::uint32_t message;
  std::uintptr_t wParam;
  bool plugged;  // the card counts as plugged in afterwards
};

class WindowProcUsb : public UsbTest, public ::testing::WithParamInterface<MessageRow> {};

// Every message goes on to the window's own procedure; only the library's
// notification with a known first parameter acts.
TEST_P(WindowProcUsb, PassesEveryMessageOn) {
  Plug();
  const std::int32_t handle = Hid().GetHandle(0x04D8, 0x2007);
  record_.Carte_USB = false;
  windows_->passedOn.clear();
  link_->WindowProc_USB(FakeWindowSystem::kWindow, GetParam().message, GetParam().wParam, handle);
  EXPECT_EQ(record_.Carte_USB, GetParam().plugged);
  ASSERT_EQ(windows_->passedOn.size(), 1u);
  EXPECT_EQ(windows_->passedOn[0],
            (platform::WindowMessage{FakeWindowSystem::kWindow, GetParam().message,
                                     GetParam().wParam, handle}));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowProcUsb,
                         ::testing::Values(MessageRow{"plugged", 0x80C8, 1, true},
                                           MessageRow{"fifth_notice", 0x80C8, 5, false},
                                           MessageRow{"zero_notice", 0x80C8, 0, false},
                                           MessageRow{"other_message", 0x80C9, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InputRow {
  Bytes report;
  int led;
};

class InputReport : public UsbTest, public ::testing::WithParamInterface<InputRow> {};

TEST_P(InputReport, ShowsBit6OfByte2OnTheInputIndicator) {
  Plug();
  Input(GetParam().report);
  EXPECT_EQ(usbWindow_.led, GetParam().led);
  EXPECT_EQ(link_->BufferUSB[1], GetParam().report[1]) << "the report lands in the one buffer";
}

INSTANTIATE_TEST_SUITE_P(Table, InputReport,
                         ::testing::Values(InputRow{{0, 0, 0x40}, 2}, InputRow{{0, 7, 0xC0, 1}, 2},
                                           InputRow{{0, 0, 0xBF}, 3},
                                           InputRow{{0, 3}, 3}));  // short: padded with zeros

TEST_F(UsbTest, MotorReportsCarryTheOutputState) {
  Plug();
  const std::size_t before = Reports().size();
  machine::Moteurs_On(Context());
  machine::Moteurs_Off(Context());
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), before + 2);
  EXPECT_EQ(Head(reports[before]), (Bytes{0, 0x11, 0x20, 0}));
  EXPECT_EQ(Head(reports[before + 1]), (Bytes{0, 0x11, 0, 0}));
}

// While the card is in, its outputs stand in the pin fields (16, 32): the
// port's safe state, on the way out or from the crash path, still goes to
// the port's own heating (16, control bit 2) and enable (17, bit 3) lines.
TEST_F(UsbTest, WhileTheCardIsInThePortsSafeStateGoesToItsOwnLines) {
  ASSERT_EQ(record_.Pin_Chauffe, 16);
  ASSERT_EQ(record_.Pin_Moteur, 17);
  machine::Moteurs_On(Context());
  Plug();
  ASSERT_EQ(record_.Pin_Moteur, 32);
  const auto control = [this] { return input32::ReadSimulatedRegisters(Folder(), 888)->control; };
  ASSERT_TRUE(Port().Out32(888 + 2, 0x04));  // heating on, drivers enabled
  machine::Chauffe_Off(Context());
  machine::Moteurs_Off(Context());
  EXPECT_EQ(control(), kEnableBit);
  ASSERT_TRUE(Port().Out32(888 + 2, 0x04));
  machine::EmergencyStop();
  EXPECT_EQ(control(), kEnableBit);
}

class CardJog : public UsbTest {
 protected:
  void SetUp() override {
    UsbTest::SetUp();
    // X1: step on pin 3, direction on pin 2, as the card wants them.
    record_.X1_Avance = std::int32_t{3};
    record_.X1_Sens = std::int32_t{2};
    window_.speed = {100, 1, 100};
    window_.text12 = "1";
    Plug();
  }
};

TEST_F(CardJog, X1StepsWithBit40AndGoesForwardWithBit80) {
  const std::size_t before = Reports().size();
  machine::Command1_Click(Context(), 1);  // X1A: 4 steps of 0.3 mm

  const auto steps = X1Steps();
  ASSERT_EQ(steps.size(), 4u);
  for (const auto& step : steps) EXPECT_TRUE(step.direction);
  EXPECT_EQ(Context().TestAvance().Text27(0), "1.20");
  const auto reports = Reports();
  ASSERT_GT(reports.size(), before + 3);
  // Motors on, the move, motors off by the jog and again by the click.
  const std::size_t firstMove = before + 1;
  const std::size_t end = reports.size() - 2;
  EXPECT_EQ(Head(reports[before]), (Bytes{0, 0x11, 0x20, 0}));
  EXPECT_EQ(Head(reports[end]), (Bytes{0, 0x11, 0, 0}));
  EXPECT_EQ(Head(reports[end + 1]), (Bytes{0, 0x11, 0, 0}));
  // Two reports per pass: byte 3 is the direction, plus the step bit from
  // the report that makes a step on; the bit drops for one report per step.
  EXPECT_EQ((end - firstMove) % 2, 0u);
  for (std::size_t i = firstMove; i < end; ++i) {
    EXPECT_EQ(reports[i].bytes[1], 0x11);
    EXPECT_EQ(reports[i].bytes[3] & ~0x40, 0x80) << i;
  }
  for (const auto& step : steps) {
    EXPECT_EQ(reports[step.report - 1].bytes[3], 0x80) << "dropped in the report before";
    EXPECT_EQ(reports[step.report].bytes[3], 0xC0);
  }
  // No port data register write: the parallel port does not move.
  for (const auto& access : Trace()) {
    EXPECT_FALSE(access.access == input32::Access::Write && access.address == 888);
  }
}

TEST_F(CardJog, HeatingPulsesToggleTheHeatingBitsOfByte2) {
  window_.pbChauffe = 1;
  window_.indice = "100";   // 25 ms windows
  window_.hscroll11 = 100;  // threshold 0: every tick toggles
  machine::Command1_Click(Context(), 1);
  bool on = false, off = false;
  for (const auto& report : Reports()) {
    if (report.bytes[1] != 0x11) continue;
    on |= (report.bytes[2] & 0x90) == 0x90;
    off |= (report.bytes[2] & 0x90) == 0;
  }
  EXPECT_TRUE(on);
  EXPECT_TRUE(off);
  EXPECT_EQ(Head(Reports().back()), (Bytes{0, 0x11, 0, 0})) << "ends with every output off";
}

TEST_F(CardJog, UnpluggedDuringTheJogTheMoveEndsWithTheConfigurationBack) {
  window_.text12 = "300";  // 1000 steps: far longer than the test
  bool unplugged = false;
  window_.onPass = [&](long) {
    if (unplugged || X1Steps().size() < 3) return;
    unplugged = card_->Unplug({});
    // The removal is told before the loop's next event pass.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!windows_->Waiting() && std::chrono::steady_clock::now() < end) {
    }
  };
  machine::Command1_Click(Context(), 1);

  EXPECT_TRUE(unplugged);
  EXPECT_FALSE(record_.Carte_USB);
  EXPECT_EQ(usbWindow_.reloads, 1);
  EXPECT_EQ(record_.Arret, 1);
  EXPECT_LT(X1Steps().size(), 10u);
  ASSERT_EQ(boxes_->shown().size(), 1u);
  EXPECT_NE(boxes_->shown()[0].text.find("USB card"), std::string::npos);
  // The port's outputs are off, with the pins of VELKOR.INI again.
  EXPECT_EQ(record_.Pin_Moteur, 17);
  EXPECT_TRUE(Register(2) & kEnableBit);
  EXPECT_FALSE(Register(2) & kHeatingBit);
}

TEST_F(CardJog, ACardThatStopsAnsweringEndsTheMoveWithoutHanging) {
  window_.text12 = "300";
  bool stalled = false;
  window_.onPass = [&](long) {
    if (!stalled && X1Steps().size() >= 2) stalled = card_->Stall({}, 100);
  };
  machine::Command1_Click(Context(), 1);
  EXPECT_TRUE(stalled);
  EXPECT_LT(X1Steps().size(), 20u);
  EXPECT_EQ(record_.Arret, 1);
  EXPECT_EQ(boxes_->shown().size(), 1u);
  // The port is left safe on its own lines too, whatever the card's
  // outputs in the pin fields.
  EXPECT_TRUE(Register(2) & kEnableBit);
  EXPECT_FALSE(Register(2) & kHeatingBit);
}

TEST_F(CardJog, StopEndsTheMoveAtOnceLeavingTheOutputsToTheJog) {
  window_.text12 = "300";
  window_.onPass = [this](long) {
    if (record_.Arret == 0 && X1Steps().size() >= 2) machine::Command2_Click(Context());
  };
  machine::Command1_Click(Context(), 1);
  EXPECT_LT(X1Steps().size(), 10u);
  EXPECT_EQ(Head(Reports().back()), (Bytes{0, 0x11, 0, 0}));
  EXPECT_TRUE(boxes_->shown().empty());
}

// --- heating on the card -------------------------------------------------

class CardHeating : public UsbTest, public machine::HeatingControls {
 protected:
  bool Command4Visible(int index) const override {
    return index == 1 ? turnsLeft > 0 : watchTurns > 0;
  }
  void FollowCalibration() override { --turnsLeft; }
  int HeatingPercentage() const override { return 50; }
  void SetLabel42(const std::string& text) override {
    label42.push_back(text);
    --watchTurns;
  }
  void SetText11(const std::string& text) override { text11 = text; }

  int turnsLeft = 0;
  int watchTurns = 0;
  std::vector<std::string> label42;
  std::string text11;
};

TEST_F(CardHeating, ZeroPercentSendsNoReportAndWaitsThePeriod) {
  Plug();
  window_.indice = "0";
  const std::size_t before = Reports().size();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(machine::Periode_Chauffe_USB(Context()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(18));
  EXPECT_EQ(Reports().size(), before);
}

TEST_F(CardHeating, CalibrationSendsTheHeatingBitsOnAndOffInTurn) {
  Plug();
  window_.indice = "50";
  turnsLeft = 3;
  const std::size_t before = Reports().size();
  machine::Boucle_Chauffe(Context(), *this);
  const auto reports = Reports();
  ASSERT_GT(reports.size(), before + 2);
  for (std::size_t i = before; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].bytes[1], 0x11);
    EXPECT_EQ(reports[i].bytes[2] & 0x90, (i - before) % 2 == 0 ? 0x90 : 0) << i;
  }
}

TEST_F(CardHeating, ACardLostDuringTheCalibrationEndsItWithOneMessage) {
  Plug();
  window_.indice = "50";
  turnsLeft = 1000;
  card_->Stall({}, 50);
  machine::Boucle_Chauffe(Context(), *this);
  EXPECT_GT(turnsLeft, 990);
  EXPECT_EQ(boxes_->shown().size(), 1u);
  EXPECT_EQ(record_.Arret, 1);
}

struct ModeRow {
  const char* name;
  bool card;
  std::uint8_t status;
  std::vector<std::string> label42;  // in the order shown during one turn
  std::string text11;
};

class InputWatch : public CardHeating, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(InputWatch, ShowsTheModeAndTheTimer) {
  if (GetParam().card) Plug();
  ASSERT_TRUE(input32::SetSimulatedStatus(Folder(), 888, GetParam().status));
  watchTurns = 1;
  machine::Surveille_Entrees(Context(), *this);
  EXPECT_EQ(label42, GetParam().label42);
  EXPECT_EQ(text11, GetParam().text11);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputWatch,
    ::testing::Values(ModeRow{"manual_on_the_port", false, 0x20, {"Manuel"}, "0"},
                      ModeRow{
                          "manual_switches_to_pc_with_the_card", true, 0x20, {"Manuel", "PC"}, "0"},
                      ModeRow{"pc_with_the_card", true, 0x00, {"PC"}, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardHeating, TheTimerOnTheCardCountsByte2At40) {
  Plug();
  link_->BufferUSB[2] = 0x40;  // as the last input report left it
  const std::size_t before = Reports().size();
  const double measured = machine::Mesure_Timer(Context());
  const auto reports = Reports();
  ASSERT_GT(reports.size(), before);
  for (std::size_t i = before; i < reports.size(); ++i) EXPECT_EQ(reports[i].bytes[1], 0x22);
  EXPECT_EQ(measured, 4.0 * static_cast<double>(reports.size() - before));
}

}  // namespace
}  // namespace machine_test
