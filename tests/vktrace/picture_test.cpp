// The timing picture: what each pixel column shows of a line, and the
// pulses, levels and rates a drawn trace shows.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <vector>

#include "timing_picture.h"
#include "trace_lines.h"

namespace {

using vktrace::LevelColumns;
using vktrace::TimingPicture;
using vktrace_test::kControl;
using vktrace_test::kData;
using vktrace_test::W;

// These alias the LevelColumns flags that a column byte may combine; the expected rows below OR
// them together, and 0 means nothing is known for that column.
constexpr std::uint8_t kLow = LevelColumns::kLow;
constexpr std::uint8_t kHigh = LevelColumns::kHigh;
constexpr std::uint8_t kEndsHigh = LevelColumns::kEndsHigh;

// One table case: changes are applied in order as (column, level) pairs, then End(end) is called,
// and expected gives one byte for each of the 6 columns.
struct LevelRow {
  const char* name;
  std::vector<std::pair<int, bool>> changes;  // column, level
  int end;
  std::vector<std::uint8_t> expected;  // 6 columns
};

// Lets gtest name a failing case by its text instead of dumping the struct's bytes.
void PrintTo(const LevelRow& row, std::ostream* out) { *out << row.name; }

class Levels : public ::testing::TestWithParam<LevelRow> {};

TEST_P(Levels, PerColumn) {
  LevelColumns levels(6);
  for (const auto& [column, level] : GetParam().changes) levels.Change(column, level);
  levels.End(GetParam().end);
  std::vector<std::uint8_t> seen;
  for (int c = 0; c < levels.columns(); ++c) seen.push_back(levels.at(c));
  EXPECT_EQ(seen, GetParam().expected);
}

// Worked case "held across columns": low from 0, high at 1, low at 4, End(5). Column 1 holds low,
// then high, and is still high at its right edge, so it is kLow|kHigh|kEndsHigh. Column 4 goes
// high to low, so it is kHigh|kLow with no kEndsHigh. In the first row, End(3) still fills column
// 3 and leaves 4 and 5 at 0. In the last row, the change at -1 sets the level from column 0, and
// the one at 9 falls past the six columns.
INSTANTIATE_TEST_SUITE_P(
    Table, Levels,
    ::testing::Values(
        LevelRow{"unknown until the first change", {{2, false}}, 3, {0, 0, kLow, kLow, 0, 0}},
        LevelRow{"a pulse within one column",
                 {{0, false}, {2, true}, {2, false}},
                 5,
                 {kLow, kLow, kLow | kHigh, kLow, kLow, kLow}},
        LevelRow{"a level held across columns ends high",
                 {{0, false}, {1, true}, {4, false}},
                 5,
                 {kLow, kLow | kHigh | kEndsHigh, kHigh | kEndsHigh, kHigh | kEndsHigh,
                  kHigh | kLow, kLow}},
        LevelRow{"changes before and after the picture are clipped",
                 {{-1, true}, {9, false}},
                 9,
                 {kHigh | kEndsHigh, kHigh | kEndsHigh, kHigh | kEndsHigh, kHigh | kEndsHigh,
                  kHigh | kEndsHigh, kHigh | kEndsHigh}}));

// Columns of the lane's row (high or low level) painted in something else
// than the background, as runs: one run per pulse.
int RunsOnRow(const QImage& image, int y) {
  int runs = 0;
  bool inside = false;
  // Samples one pixel per column at X(c) on the given row. A run starts only where a painted
  // column follows an unpainted one, so a pulse several columns wide counts once.
  for (int c = 0; c < TimingPicture::kColumns; ++c) {
    const bool painted = image.pixelColor(TimingPicture::X(c), y) != QColor(Qt::white);
    if (painted && !inside) ++runs;
    inside = painted;
  }
  return runs;
}

TEST(TimingPicture, ShowsEachPulseDirectionAndControlLine) {
  const vktrace::MachineLines lines = vktrace_test::Lines();
  // Ten X1 steps 100 ticks apart, 10 ticks wide; direction set for the
  // first five; heating on from the 5th step; Y2 never moves.
  std::vector<input32::TraceRecord> records{W(kControl, 0, 0x00)};
  // Each step writes the direction alone at 100+100i, sets step bit 0x01 at +40 and clears it at
  // +50, which gives a 10-tick pulse. Direction 0x02 holds through i=0..4 and is then cleared, so
  // it forms a single run.
  for (int i = 0; i < 10; ++i) {
    const std::uint8_t direction = i < 5 ? 0x02 : 0x00;
    records.push_back(W(kData, 100 + 100 * i, direction));
    records.push_back(W(kData, 140 + 100 * i, direction | 0x01));
    records.push_back(W(kData, 150 + 100 * i, direction));
    // Heating bit 0x04 is written once, at tick 560, and never cleared, so its high row shows one
    // run.
    if (i == 4) records.push_back(W(kControl, 160 + 100 * i, 0x04));
  }
  // The window 0..1200 takes in the last pulse, which ends at 1050; 10'000'000 is the tick rate,
  // as in DurationText(52, 10'000'000) giving "5.2 us".
  TimingPicture picture(lines, 10'000'000, {0, 1200});
  for (const auto& record : records) picture.Add(vktrace::PortSample(lines, record));
  const QImage image = picture.Draw("test");
  ASSERT_EQ(image.size(), QSize(TimingPicture::kWidth, TimingPicture::kHeight));

  EXPECT_EQ(RunsOnRow(image, TimingPicture::HighY(0)), 10) << "X1 step pulses";
  EXPECT_EQ(RunsOnRow(image, TimingPicture::HighY(1)), 1) << "X1 direction set once";
  // Lanes 0 and 1 are X1 step and direction, 6 is Y2 step, 8 heating and 9 the enable line. Enable
  // is inverted, so bit 0x08 never being set leaves its high row blank.
  EXPECT_EQ(RunsOnRow(image, TimingPicture::HighY(6)), 0) << "Y2 never stepped";
  // Y2's step bit is known to be low from the first data write, so its low row is drawn even
  // though it never pulses.
  EXPECT_GT(RunsOnRow(image, TimingPicture::LowY(6)), 0) << "Y2 step line drawn low";
  EXPECT_EQ(RunsOnRow(image, TimingPicture::HighY(8)), 1) << "heating on once";
  EXPECT_EQ(RunsOnRow(image, TimingPicture::HighY(9)), 0) << "drivers never disabled";
}

TEST(PictureWindow, FramesTheActivityWithAMargin) {
  vktrace::TraceStats stats;
  stats.first = 0;
  stats.last = 100'000'000;
  stats.activityFirst = 50'000'000;
  stats.activityLast = 70'000'000;
  const vktrace::TimeWindow window = vktrace::PictureWindow(stats, 10'000'000);
  // Activity spans 50'000'000..70'000'000, and the window adds 1'000'000 ticks on each side.
  EXPECT_EQ(window.from, 49'000'000);
  EXPECT_EQ(window.to, 71'000'000);

  // Default stats still have to give a window of positive length.
  const vktrace::TimeWindow empty = vktrace::PictureWindow(vktrace::TraceStats{}, 10'000'000);
  EXPECT_GT(empty.to, empty.from);
}

}  // namespace
