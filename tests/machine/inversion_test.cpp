// Direction inversion of the pin masks, through the utility object's IntegerSwap.
#include <gtest/gtest.h>

#include <memory>

#include "bits/bits_object.h"
#include "config/record.h"
#include "machine/composition.h"
#include "machine/direction_inversion.h"

namespace {

// Directions X1 3, X2 5, Y1 7, Y2 9 (bits 1, 3, 5, 7); the utility object in-process.
config::Configuration LoadedRecord() {
  // Builds its own record rather than the machine fixture: the utility object lives in-process,
  // and the masks are as loaded.
  config::Configuration record;
  record.Bits = std::make_shared<bits::BitsObject>();
  record.Masques = config::PinMasks::AfterLoad();
  // Gives motor n the direction pin 2n+1.
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    record.sensOf(motor) = static_cast<std::int32_t>(2 * motor + 1);
  }
  return record;
}

// directionPin is a Variant so that a pin stored as text is covered too. A swappedPin of 0 expects
// the masks unchanged.
struct InversionRow {
  const char* name;
  int motor;
  platform::Variant directionPin;
  int swappedPin;  // 0: nothing changes
};

class InverserSens : public ::testing::TestWithParam<InversionRow> {};

TEST_P(InverserSens, ExchangesBothLevelsOfTheDirectionPinOnly) {
  config::Configuration record = LoadedRecord();
  // Motors outside X1..Y2 get no pin set, so MotorZero and MotorFive check that an out-of-range
  // motor changes nothing.
  if (GetParam().motor >= config::kMotorX1 && GetParam().motor <= config::kMotorY2) {
    record.sensOf(GetParam().motor) = GetParam().directionPin;
  }
  machine::Inverser_Sens(record, GetParam().motor);

  config::PinMasks expected = config::PinMasks::AfterLoad();
  // For pin 3, B[3] takes A[3]'s level and A[3] becomes 0. Every other pin keeps its loaded level.
  if (const int pin = GetParam().swappedPin) {
    expected.Masque_Sens_B.set(pin, expected.Masque_Sens_A.at(pin));
    expected.Masque_Sens_A.set(pin, 0);
  }
  EXPECT_EQ(*record.Masques, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Motors, InverserSens,
    ::testing::Values(InversionRow{"X1", config::kMotorX1, std::int32_t{3}, 3},
                      InversionRow{"Y2", config::kMotorY2, std::int32_t{9}, 9},
                      InversionRow{"PinAsText", config::kMotorX2, std::string("5"), 5},
                      InversionRow{"UnassignedPin", config::kMotorY1, std::int32_t{0}, 0},
                      InversionRow{"ControlPin", config::kMotorY1, std::int32_t{16}, 0},
                      InversionRow{"MotorZero", 0, std::int32_t{0}, 0},
                      InversionRow{"MotorFive", 5, std::int32_t{0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// X1 has step pin 2. Before inversion, "X1A" gives {0x02, 0x01}. After it, "X1A" gives 0x00 as the
// first byte and "X1R" gives the former bytes.
TEST(Inversion, SwappedLevelTurnsTheMoveLetterRound) {
  config::Configuration record = LoadedRecord();
  record.avanceOf(config::kMotorX1) = std::int32_t{2};
  ASSERT_EQ(machine::ComposeMove(record, "X1A"), (machine::MoveBytes{0x02, 0x01}));
  machine::Inverser_Sens(record, config::kMotorX1);
  EXPECT_EQ(machine::ComposeMove(record, "X1A"), (machine::MoveBytes{0x00, 0x01}));
  EXPECT_EQ(machine::ComposeMove(record, "X1R"), (machine::MoveBytes{0x02, 0x01}));
}

// A null Bits leaves the masks exactly as loaded.
TEST(Inversion, WithoutTheUtilityObjectNothingChanges) {
  config::Configuration record = LoadedRecord();
  record.Bits = nullptr;
  machine::Inverser_Sens(record, config::kMotorX1);
  EXPECT_EQ(*record.Masques, config::PinMasks::AfterLoad());
}

// Covers flags as an integer, as text and as 0. Each refill restores the masks before inverting,
// so pins 5 and 9 end swapped once whatever the loop count. The returned flags mark X2 and Y2.
TEST(Inversion, RecordedFlagsSwapExactlyOnceHoweverOftenRefilled) {
  config::Configuration record = LoadedRecord();
  record.X2_Inv = std::int32_t{1};
  record.Y2_Inv = std::string("1");
  record.Y1_Inv = std::int32_t{0};
  config::PinMasks expected = config::PinMasks::AfterLoad();
  for (int pin : {5, 9}) {
    expected.Masque_Sens_B.set(pin, expected.Masque_Sens_A.at(pin));
    expected.Masque_Sens_A.set(pin, 0);
  }
  for (int refill = 0; refill < 3; ++refill) {
    machine::RestoreDirectionMasks(record);
    EXPECT_EQ(machine::InvertAsRecorded(record),
              (config::PerMotor<bool>{false, true, false, true}));
    EXPECT_EQ(*record.Masques, expected) << "refill " << refill;
  }
}

// Restore puts B[3] back to its loaded 0 but keeps the Avance change. A record with no mask table
// stays without one.
TEST(Inversion, RestoreLeavesTheStepMasksAndAMissingTableAlone) {
  config::Configuration record = LoadedRecord();
  record.Masques->Masque_Avance.set(2, 0x40);
  record.Masques->Masque_Sens_B.set(3, 0x02);
  machine::RestoreDirectionMasks(record);
  EXPECT_EQ(record.Masques->Masque_Avance.at(2), 0x40);
  EXPECT_EQ(record.Masques->Masque_Sens_B.at(3), 0);
  record.Masques.reset();
  machine::RestoreDirectionMasks(record);
  EXPECT_FALSE(record.Masques.has_value());
}

}  // namespace
