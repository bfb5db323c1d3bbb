// Step period, heating window and heating threshold.
#include <gtest/gtest.h>

#include "machine/pacing.h"
#include "platform/numtext.h"

namespace {

using platform::Currency;

struct PeriodRow {
  double speed;
  double nbPas;
  double x1mm;
  std::int64_t raw;  // 0.0001 s
};

class StepPeriodTable : public ::testing::TestWithParam<PeriodRow> {};

// raw() is compared, so the rounding of the Currency result is checked to the last 0.0001 s.
TEST_P(StepPeriodTable, IsRoundedToATenThousandthOfASecond) {
  const PeriodRow& row = GetParam();
  EXPECT_EQ(machine::StepPeriod(row.speed, row.nbPas, row.x1mm).raw(), row.raw);
}

// The rows follow x1mm divided by speed in seconds, rounded to 0.0001 s: 0.3 / 6 = 0.05 s gives
// 500, and 0.01 / 7 = 0.0014286 s gives 14. A speed of 0 counts as 1, so 0.3 s gives 3000. nbPas
// only matters when it is 0.
INSTANTIATE_TEST_SUITE_P(
    Pacing, StepPeriodTable,
    ::testing::Values(PeriodRow{7, 100, 0.01, 14},  // 1.4286 ms
                      PeriodRow{7, 3.5, 0.01, 14},  // a fraction of a step changes nothing
                      PeriodRow{6, 4, 0.3, 500},    // 50 ms
                      PeriodRow{0, 4, 0.3, 3000},   // below the bar's minimum counts as 1
                      PeriodRow{6, 1, 0.0002, 0},   // under 0.00005 s: full speed
                      PeriodRow{6, 0, 0.3, 0}));    // nothing to pace

struct WindowRow {
  const char* indice;
  std::int64_t raw;
};

class HeatingWindowTable : public ::testing::TestWithParam<WindowRow> {};

// The window is indice / 10 times 0.00025 s. For "100" that is 0.0025 s, raw 25, and for "4" it is
// 0.0001 s, raw 1. "50" gives 12.5 raw and "2" gives 0.5 raw, both rounded half to even, to 12 and
// 0. An empty text gives 0.
TEST_P(HeatingWindowTable, IsAQuarterMillisecondPerTenPercent) {
  EXPECT_EQ(machine::HeatingWindow(GetParam().indice).raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Pacing, HeatingWindowTable,
                         ::testing::Values(WindowRow{"0", 0}, WindowRow{"1", 0}, WindowRow{"2", 0},
                                           WindowRow{"4", 1},
                                           WindowRow{"50", 12},  // 0.00125, halves to even
                                           WindowRow{"100", 25}, WindowRow{"", 0}));

struct DureeRow {
  int percent;
  double timerChauffe;
  double duree;
};

class DureeChauffeTable : public ::testing::TestWithParam<DureeRow> {};

// percent times timerChauffe over 100, truncated: 33 × 250 / 100 = 82.5 gives 82, 1 × 250 / 100 =
// 2.5 gives 2, and 7 × 333 / 100 = 23.31 gives 23.
TEST_P(DureeChauffeTable, IsTheWholePartOfThePercentOfTheTimer) {
  EXPECT_EQ(machine::DureeChauffe(GetParam().percent, GetParam().timerChauffe), GetParam().duree);
}

INSTANTIATE_TEST_SUITE_P(Pacing, DureeChauffeTable,
                         ::testing::Values(DureeRow{50, 250, 125}, DureeRow{1, 250, 2},
                                           DureeRow{33, 250, 82}, DureeRow{99, 250, 247},
                                           DureeRow{100, 250, 250}, DureeRow{0, 250, 0},
                                           DureeRow{7, 333, 23}));

struct ThresholdRow {
  int r;
  int threshold;
};

class HeatingThresholdTable : public ::testing::TestWithParam<ThresholdRow> {};

TEST_P(HeatingThresholdTable, FollowsTheHeatingScrollBar) {
  EXPECT_EQ(machine::HeatingThreshold(GetParam().r), GetParam().threshold);
}

// 1 is the one position that gives 9999; 0 gives the same threshold as 2.
INSTANTIATE_TEST_SUITE_P(Pacing, HeatingThresholdTable,
                         ::testing::Values(ThresholdRow{0, 17}, ThresholdRow{1, 9999},
                                           ThresholdRow{2, 17}, ThresholdRow{50, 14},
                                           ThresholdRow{100, 11}));

}  // namespace
