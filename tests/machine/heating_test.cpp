// The calibration heating and the emergency path on the simulated port.
#include <gtest/gtest.h>

#include "input32/simport.h"
#include "machine/emergency_stop.h"
#include "machine/heating.h"
#include "machine/jog.h"
#include "machine/port_control.h"
#include "machine_fixture.h"

namespace machine_test {
namespace {

// The fixture itself serves as the HeatingControls that Boucle_Chauffe calls back. Each
// FollowCalibration call counts one turn down, and onTurn lets a test act in the middle of a turn.
class Calibration : public MachineTest, public machine::HeatingControls {
 protected:
  // Command4(1) stays visible for the turns asked, or until STOP stops the
  // calibration heating.
  bool Command4Visible(int index) const override {
    return index == 1 && turnsLeft > 0 && window_.heatingStops == 0;
  }
  void FollowCalibration() override {
    --turnsLeft;
    if (onTurn) onTurn();
  }
  int HeatingPercentage() const override { return percentage; }
  void SetLabel42(const std::string&) override {}
  void SetText11(const std::string&) override {}

  // The writes to the control register at the address, heating bit by write.
  std::vector<bool> HeatingWrites(std::int16_t address) const {
    std::vector<bool> heating;
    for (const auto& access : Trace()) {
      if (access.access == input32::Access::Write && access.address == address) {
        heating.push_back(access.value & kHeatingBit);
      }
    }
    return heating;
  }

  int turnsLeft = 0;
  int percentage = 50;
  std::function<void()> onTurn;
};

class CalibrationPort : public Calibration, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(CalibrationPort, HeatsTheLineOfTheConfiguredPortOnly) {
  const std::int16_t port = GetParam();
  // The other of the two tabled ports; any access to its three registers fails the test.
  const std::int16_t other = port == 888 ? 632 : 888;
  record_.Port = port;
  turnsLeft = 3;
  machine::Boucle_Chauffe(Context(), *this);

  // port + 2 is the control register of the configured port. The first write must switch the
  // heating on and the last must switch it off.
  const std::vector<bool> heating = HeatingWrites(static_cast<std::int16_t>(port + 2));
  ASSERT_FALSE(heating.empty());
  EXPECT_TRUE(heating.front());
  EXPECT_FALSE(heating.back());
  EXPECT_EQ(std::count(heating.begin(), heating.end(), true) > 0, true);
  for (const auto& access : Trace()) {
    EXPECT_FALSE(access.address >= other && access.address <= other + 2)
        << "the other port is never touched: " << access.address;
  }
  // Three turns give three DoEvents calls.
  EXPECT_EQ(window_.pumps, 3) << "the window breathes after every burst";
}

INSTANTIATE_TEST_SUITE_P(Table, CalibrationPort, ::testing::Values(888, 632));

// Starting at 0x00 means the enable bit found set at the end was written by STOP. The click
// happens on the fifth turn (1000 down to 995), and the loop ends right after it.
TEST_F(Calibration, StopEndsItWithTheHeatingOffAndTheDriversDisabled) {
  SetControl(0x00);  // drivers enabled (enable bit clear), heating off
  turnsLeft = 1000;
  onTurn = [this] {
    if (turnsLeft == 995) machine::Command2_Click(Context());
  };
  machine::Boucle_Chauffe(Context(), *this);
  EXPECT_EQ(turnsLeft, 995);
  EXPECT_FALSE(Register(2) & kHeatingBit);
  EXPECT_TRUE(Register(2) & kEnableBit);
}

// Setting Etat to "FIN" on the second turn ends the loop with turnsLeft at 998.
TEST_F(Calibration, TheProgramEndingEndsIt) {
  turnsLeft = 1000;
  onTurn = [this] {
    if (turnsLeft == 998) record_.Etat = "FIN";
  };
  machine::Boucle_Chauffe(Context(), *this);
  EXPECT_EQ(turnsLeft, 998);
}

// before is written to both ports; after is the value expected on the configured port only.
struct EmergencyRow {
  std::int16_t port;
  std::int32_t pinChauffe, pinMoteur;
  std::uint8_t before, after;
};

class EmergencyStop : public MachineTest, public ::testing::WithParamInterface<EmergencyRow> {};

// What a crash handler does: one call, prepared by the last output change.
TEST_P(EmergencyStop, ClearsTheHeatingAndDisablesTheDriversOfTheConfiguredPort) {
  // First row: with heating pin 16 and enable pin 17, 0x04 becomes 0x08, so the heating bit is
  // cleared and the enable bit set. Moteurs_On runs first as the last output change that prepares
  // EmergencyStop.
  const EmergencyRow& row = GetParam();
  const std::int16_t other = row.port == 888 ? 632 : 888;
  record_.Port = row.port;
  record_.Pin_Chauffe = row.pinChauffe;
  record_.Pin_Moteur = row.pinMoteur;
  machine::Moteurs_On(Context());
  ASSERT_TRUE(Port().Out32(static_cast<std::int16_t>(row.port + 2), row.before));
  // The other port gets the same value, so any write reaching it would show as a change from
  // before.
  ASSERT_TRUE(Port().Out32(static_cast<std::int16_t>(other + 2), row.before));
  machine::EmergencyStop();
  EXPECT_EQ(input32::ReadSimulatedRegisters(Folder(), row.port)->control, row.after);
  EXPECT_EQ(input32::ReadSimulatedRegisters(Folder(), other)->control, row.before);
}

INSTANTIATE_TEST_SUITE_P(Table, EmergencyStop,
                         ::testing::Values(EmergencyRow{888, 16, 17, 0x04, 0x08},
                                           EmergencyRow{632, 16, 17, 0x05, 0x09},
                                           EmergencyRow{888, 14, 17, 0x02, 0x08},
                                           EmergencyRow{632, 14, 1, 0x0E, 0x0D}));

}  // namespace
}  // namespace machine_test
