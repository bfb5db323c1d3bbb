// What vktrace sums up from a stream of port records: steps per direction,
// shortest period, pulse and set-up, the control lines' times, the span of
// activity; and how it reads the durations.
#include <gtest/gtest.h>

#include <vector>

#include "report.h"
#include "trace_lines.h"
#include "trace_summary.h"

namespace {

using input32::Access;
using input32::TraceRecord;
using vktrace_test::kControl;
using vktrace_test::kData;
using vktrace_test::W;

vktrace::TraceStats Sum(const std::vector<TraceRecord>& records) {
  const vktrace::MachineLines lines = vktrace_test::Lines();
  vktrace::TraceSummary summary(lines);
  for (const TraceRecord& record : records) summary.Add(vktrace::PortSample(lines, record));
  return summary.Finish();
}

TEST(TraceSummary, StepsDirectionsAndShortestTimes) {
  // X1: step 0x01, direction 0x02. Direction set at 0, steps at 10, 30, 45;
  // direction cleared at 60, step at 70 (still high at the end).
  const auto stats = Sum({W(kData, 0, 0x02), W(kData, 10, 0x03), W(kData, 14, 0x02),
                          W(kData, 30, 0x03), W(kData, 33, 0x02), W(kData, 45, 0x03),
                          W(kData, 50, 0x02), W(kData, 60, 0x00), W(kData, 70, 0x01)});
  const vktrace::MotorStats& x1 = stats.motors[0];
  EXPECT_EQ(x1.steps, 4u);
  EXPECT_EQ(x1.withDirectionSet, 3u);
  EXPECT_EQ(x1.firstRise, 10);
  EXPECT_EQ(x1.lastRise, 70);
  EXPECT_EQ(x1.shortestPeriod, 15);
  EXPECT_EQ(x1.shortestPulse, 3);
  EXPECT_EQ(x1.shortestSetup, 10);
  EXPECT_EQ(x1.stillHigh, 1u);
  EXPECT_EQ(stats.motors[1].steps, 0u);
}

TEST(TraceSummary, ControlLinesCountFromTheirFirstAccess) {
  // Heating bit 0x04, enable bit 0x08 (drivers on while clear).
  const auto stats = Sum({
      W(kData, 0, 0x00),                               // the control register is not known yet
      TraceRecord{100, kControl, 0x08, Access::Read},  // drivers off
      W(kControl, 110, 0x00),                          // drivers on
      W(kControl, 130, 0x04),                          // heating on
      W(kControl, 150, 0x00),                          // heating off
      W(kControl, 160, 0x04),                          // heating on
      W(kControl, 170, 0x0C),                          // drivers off, heating still on
      W(kData, 200, 0x00),                             // the trace ends here
  });
  EXPECT_EQ(stats.controlKnownTicks, 100);
  EXPECT_EQ(stats.heating.setTicks, 20 + 40);
  EXPECT_EQ(stats.heating.rises, 2u);
  EXPECT_EQ(stats.enabledTicks, 60);
  EXPECT_EQ(stats.enable.setTicks, 10 + 30);
  EXPECT_EQ(stats.heatingWhileEnabledTicks, 20 + 10);
}

TEST(TraceSummary, ActivityIsWhatChangedAnOutput) {
  const auto stats = Sum({
      TraceRecord{0, kControl, 0x00, Access::Read},
      W(kControl, 5, 0x00),  // the same value again
      W(kData, 10, 0x00),    // the data register starts clear
      TraceRecord{20, kData, 0x03, Access::Read},
      W(kControl, 30, 0x01),  // a control bit that is no output here
      W(kData, 40, 0x02),     // first change
      W(kControl, 60, 0x05),  // heating on: last change
      W(kData, 90, 0x02),
  });
  EXPECT_EQ(stats.activityFirst, 40);
  EXPECT_EQ(stats.activityLast, 60);
  EXPECT_EQ(stats.first, 0);
  EXPECT_EQ(stats.last, 90);
}

// The card's reports drive the same lines: byte 3 the motors (X1 step 0x40,
// direction 0x80 here), byte 2 heating (0x90) and the drivers, on while 0x20
// is set. Timer requests and other devices' reports leave them.
TEST(TraceSummary, CardReportsDriveTheSameLines) {
  vktrace::MachineLines lines = vktrace_test::Lines();
  lines.medium = vktrace::Medium::Card;
  lines.motors[0].lines = {0x40, 0x80};
  lines.heating = {0, 0x90, false};
  lines.enable = {0, 0x20, false};
  const auto report = [](std::int64_t ticks, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                         std::int32_t vendor = 0x04D8) {
    return mchid::ReportRecord{ticks, vendor, 0x2007, {0, b1, b2, b3}};
  };
  vktrace::TraceSummary summary(lines);
  for (const auto& r : {report(0, 0x11, 0x00, 0x00), report(10, 0x11, 0x20, 0x80),
                        report(20, 0x11, 0xB0, 0xC0), report(25, 0x22, 0x00, 0x00),
                        report(30, 0x11, 0x20, 0x80), report(35, 0x11, 0x00, 0x40, 0x046D),
                        report(40, 0x11, 0xB0, 0xC0), report(60, 0x11, 0x00, 0x00)}) {
    if (const auto sample = vktrace::CardSample(r)) summary.Add(*sample);
  }
  const vktrace::TraceStats stats = summary.Finish();
  EXPECT_EQ(stats.motors[0].steps, 2u);
  EXPECT_EQ(stats.motors[0].withDirectionSet, 2u);
  EXPECT_EQ(stats.motors[0].shortestPeriod, 20);
  EXPECT_EQ(stats.motors[0].shortestPulse, 10);
  EXPECT_EQ(stats.controlKnownTicks, 60);
  EXPECT_EQ(stats.enabledTicks, 50);
  EXPECT_EQ(stats.heating.setTicks, 10 + 20);
  EXPECT_EQ(stats.heating.rises, 2u);
  EXPECT_EQ(stats.heatingWhileEnabledTicks, 30);
  EXPECT_EQ(stats.activityFirst, 10);
  EXPECT_EQ(stats.activityLast, 60);
}

// Two processes writing one trace can interleave their counter times; no
// duration may come out negative.
TEST(TraceSummary, TimesRunningBackwardsAddNothing) {
  const auto stats = Sum({W(kControl, 100, 0x04), W(kControl, 50, 0x00), W(kControl, 120, 0x04),
                          W(kData, 200, 0x01), W(kData, 210, 0x00), W(kData, 150, 0x01),
                          W(kData, 160, 0x00), W(kData, 300, 0x01), W(kData, 305, 0x00)});
  EXPECT_GE(stats.heating.setTicks, 0);
  EXPECT_GE(stats.controlKnownTicks, stats.heating.setTicks);
  EXPECT_EQ(stats.motors[0].steps, 3u);
  EXPECT_EQ(stats.motors[0].shortestPeriod, 150);
}

struct DurationRow {
  std::int64_t ticks;
  const char* text;
};

class Durations : public ::testing::TestWithParam<DurationRow> {};

TEST_P(Durations, ReadInTheirBestUnit) {
  EXPECT_EQ(vktrace::DurationText(GetParam().ticks, 10'000'000), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, Durations,
                         ::testing::Values(DurationRow{52, "5.2 us"}, DurationRow{0, "0.0 us"},
                                           DurationRow{9'999, "999.9 us"},
                                           DurationRow{10'000, "1.000 ms"},
                                           DurationRow{125'000, "12.500 ms"},
                                           DurationRow{12'500'000, "1.250 s"}));

}  // namespace
