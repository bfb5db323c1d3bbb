// The heating bursts against a recording fake port and clock.
#include <gtest/gtest.h>

#include "bits/heating.h"
#include "bits_fixtures.h"

namespace {

using platform::Variant;
using Access = vk_test::FakeHeatingIo::Access;

// Writes to the control register, split where the heating bit changes.
struct Parts {
  // on counts writes with the bit set and off counts writes with it clear. switches counts changes
  // between consecutive writes, so one on part followed by one off part gives 1.
  int on = 0, off = 0, switches = 0;
};
// Each write is classified by bitMask alone. For bit states on, on, off, off the result is on=2,
// off=2, switches=1.
Parts CountParts(const std::vector<Access>& writes, int bitMask) {
  Parts p;
  bool previous = false;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const bool on = (writes[i].value & bitMask) != 0;
    (on ? p.on : p.off)++;
    // The i > 0 guard stops the initial false in previous from counting as a switch when the first
    // write is already on.
    if (i > 0 && on != previous) ++p.switches;
    previous = on;
  }
  return p;
}

// With the default port every access lands at 890. Each write must keep the 0xF1 bits seeded in
// registers[2] while only 0x04 changes. The register ends as it started, and a level of 50 comes
// back unchanged.
TEST(ThreadChauffeTest, Pin16TouchesOnlyBit2OfTheControlRegister) {
  vk_test::FakeHeatingIo io;
  // Seeding other bits lets the test check that the burst preserves everything outside mask 0x04.
  io.registers[2] = 0xF1;  // other bits set; bit 2 off
  Variant indice = 50;
  std::int32_t pinTimer = 10, pinChauffe = 16;
  bits::ThreadChauffe(indice, pinTimer, pinChauffe, io);
  const std::vector<Access> writes = io.Writes();
  ASSERT_FALSE(writes.empty());
  for (const Access& a : io.log) EXPECT_EQ(a.address, 890);
  for (const Access& w : writes) EXPECT_EQ(w.value & ~0x04, 0xF1);
  const Parts parts = CountParts(writes, 0x04);
  EXPECT_GT(parts.on, 0);
  EXPECT_GT(parts.off, 0);
  // Together with the front write having the bit set, this means exactly one on part and then one
  // off part.
  EXPECT_EQ(parts.switches, 1);  // on first, then off
  EXPECT_NE(writes.front().value & 0x04, 0);
  EXPECT_EQ(io.registers[2], 0xF1);
  EXPECT_EQ(indice.toInt32(), 50);
}

// Each row gives a level, a heating pin, the mask that pin should drive, whether an on part and an
// off part are expected, and the level read back after the call.
struct LevelRow {
  Variant indice;
  std::int32_t pinChauffe;
  int bitMask;
  bool onPart, offPart;
  int indiceAfter;
};

// Level 0 yields no on part, and 100 comes back as 99. The text "75" is read as 75. Pins 14, 16,
// 17 and 5 are expected to drive 0x02, 0x04, 0x08 and 0x01.
TEST(ThreadChauffeTest, LevelsAndPinsChooseThePartsAndTheBit) {
  const std::vector<LevelRow> rows = {
      {0, 16, 0x04, false, true, 0}, {100, 16, 0x04, true, true, 99},
      {1, 14, 0x02, true, true, 1},  {50, 17, 0x08, true, true, 50},
      {50, 5, 0x01, true, true, 50}, {"75", 16, 0x04, true, true, 75},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.indice.toString() + " pin " + std::to_string(row.pinChauffe));
    vk_test::FakeHeatingIo io;
    Variant indice = row.indice;
    std::int32_t pinTimer = 10, pinChauffe = row.pinChauffe;
    bits::ThreadChauffe(indice, pinTimer, pinChauffe, io);
    const Parts parts = CountParts(io.Writes(), row.bitMask);
    EXPECT_EQ(parts.on > 0, row.onPart);
    EXPECT_EQ(parts.off > 0, row.offPart);
    // A fresh fake starts at zero, so every write must hold the chosen bit and nothing else.
    for (const Access& w : io.Writes()) EXPECT_EQ(w.value & ~row.bitMask, 0);
    EXPECT_EQ(indice.toInt32(), row.indiceAfter);
  }
}

struct ShareRow {
  int indice;
  int onWrites, offWrites;  // passes of 1 us in each part of the 0.5 ms burst
};

// Each table row below runs the same burst at one level.
class ThreadChauffeShare : public ::testing::TestWithParam<ShareRow> {};

// The counter paces the parts, so the level sets the share of the burst
// the wire is on (a millisecond clock gave every level one tick on, one off).
TEST_P(ThreadChauffeShare, TheWireIsOnForTheAskedShareOfTheBurst) {
  vk_test::FakeHeatingIo io;
  Variant indice = GetParam().indice;
  std::int32_t pinTimer = 10, pinChauffe = 16;
  bits::ThreadChauffe(indice, pinTimer, pinChauffe, io);
  const Parts parts = CountParts(io.Writes(), 0x04);
  EXPECT_EQ(parts.on, GetParam().onWrites);
  EXPECT_EQ(parts.off, GetParam().offWrites);
  // Fake time elapsed since 1000 must be 10 per reading. At level 50 that is 249 + 249 + 4 = 502
  // readings, so now ends at 6020.
  EXPECT_EQ(io.now - 1000, 10 * (parts.on + parts.off + 4)) << "one reading per pass, two per part";
}

// The passes sum to 498 whenever both parts run, and to 499 at level 0, where only the off part
// exists.
INSTANTIATE_TEST_SUITE_P(Table, ThreadChauffeShare,
                         ::testing::Values(ShareRow{0, 0, 499}, ShareRow{10, 49, 449},
                                           ShareRow{50, 249, 249}, ShareRow{90, 449, 49},
                                           ShareRow{100, 494, 4}));

// The fifth argument sets the port base, so with 632 every access goes to 634. Pin 14 drives 0x02,
// and bit 0x01, already set, ends as it began.
TEST(ThreadChauffeTest, TheBurstRunsOnThePortItIsGiven) {
  vk_test::FakeHeatingIo io;
  io.base = 632;
  io.registers[2] = 0x01;
  Variant indice = 50;
  std::int32_t pinTimer = 10, pinChauffe = 14;
  bits::ThreadChauffe(indice, pinTimer, pinChauffe, io, 632);
  ASSERT_FALSE(io.log.empty());
  for (const Access& a : io.log) EXPECT_EQ(a.address, 634);
  const Parts parts = CountParts(io.Writes(), 0x02);
  EXPECT_GT(parts.on, 0);
  EXPECT_EQ(io.registers[2], 0x01);
}

// A level that cannot be read as a number raises TypeMismatch before any port access is logged.
TEST(ThreadChauffeTest, ANonNumericLevelFailsTheCall) {
  vk_test::FakeHeatingIo io;
  Variant indice = "chaud";
  std::int32_t pinTimer = 10, pinChauffe = 16;
  EXPECT_EQ(vk_test::ErrorOf([&] { bits::ThreadChauffe(indice, pinTimer, pinChauffe, io); }),
            platform::err::TypeMismatch);
  EXPECT_TRUE(io.log.empty());
}

struct OrigRow {
  Variant indice;
  int onSteps, offSteps, switches;
  int indiceAfter;
};

// Each step does one status read at 889 and one write, in cycles of 450 steps. Level 33 needs two
// cycles of 148 on and 301 off, giving 296, 602 and three switches. Level 100 comes back as 98.
TEST(ThreadChauffeOrigTest, StepsFollowTheLevelInCyclesOf450) {
  const std::vector<OrigRow> rows = {
      {50, 225, 225, 1, 50},
      {33, 296, 602, 3, 33},  // 148 + 301 = 449: a second cycle
      {100, 441, 9, 1, 98},
      {0, 0, 450, 0, 0},
  };
  for (const OrigRow& row : rows) {
    SCOPED_TRACE(row.indice.toString());
    vk_test::FakeHeatingIo io;
    io.registers[2] = 0xC0;
    Variant indice = row.indice;
    std::int32_t pinTimer = 11, pinChauffe = 16;
    bits::ThreadChauffe_orig(indice, pinTimer, pinChauffe, io);
    const std::vector<Access> writes = io.Writes();
    const Parts parts = CountParts(writes, 0x04);
    EXPECT_EQ(parts.on, row.onSteps);
    EXPECT_EQ(parts.off, row.offSteps);
    EXPECT_EQ(parts.switches, row.switches);
    for (const Access& w : writes) {
      EXPECT_EQ(w.address, 890);
      EXPECT_EQ(w.value & ~0x04, 0xC0);
    }
    // Every step reads the status register (the timer input).
    int statusReads = 0;
    // Only reads count here, not writes, so each step contributes exactly one.
    for (const Access& a : io.log) statusReads += !a.write && a.address == 889;
    EXPECT_EQ(statusReads, row.onSteps + row.offSteps);
    EXPECT_EQ(indice.toInt32(), row.indiceAfter);
    // This variant paces itself on the status register alone and never reads the clock.
    EXPECT_EQ(io.clockReads, 0);
  }
}

}  // namespace
