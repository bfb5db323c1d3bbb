#pragma once
// The timing picture of a trace: one lane per motor with its step pulses
// and direction level, the heating and motor-enable lines, and below them
// the step rate of each motor over time. Built as the samples stream by (a
// few bytes per pixel column and line), drawn with Qt's painter.
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input32/trace.h"
#include "machine_lines.h"
#include "trace_source.h"
#include "trace_summary.h"

class QPainter;

namespace vktrace {

// The time the picture shows, in counter ticks (to > from).
struct TimeWindow {
  std::int64_t from = 0;
  std::int64_t to = 1;
};

// The span over which the outputs changed, with a margin on each side;
// the whole trace when nothing changed.
TimeWindow PictureWindow(const TraceStats& stats, std::int64_t frequency);

// What one line did within each pixel column: seen low, seen high, and its
// level at the column's end.
class LevelColumns {
 public:
  static constexpr std::uint8_t kLow = 1;
  static constexpr std::uint8_t kHigh = 2;
  static constexpr std::uint8_t kEndsHigh = 4;

  explicit LevelColumns(int columns) : seen_(static_cast<std::size_t>(columns), 0) {}
  // The line takes `level` within `column` (which may lie outside the picture).
  void Change(int column, bool level);
  // The last level lasts to `column`.
  void End(int column);
  std::uint8_t at(int column) const { return seen_[static_cast<std::size_t>(column)]; }
  int columns() const { return static_cast<int>(seen_.size()); }

 private:
  void Mark(int from, int to, bool level);

  std::vector<std::uint8_t> seen_;
  bool known_ = false;
  bool level_ = false;
  int since_ = 0;
};

class TimingPicture {
 public:
  static constexpr int kWidth = 1200;
  static constexpr int kLeft = 170;  // room for the lane names
  static constexpr int kRight = 20;
  static constexpr int kColumns = kWidth - kLeft - kRight;
  static constexpr int kTop = 44;
  static constexpr int kLaneHeight = 26;
  static constexpr int kLaneCount = 10;  // step and direction of four motors, heating, enable
  static constexpr int kRateTop = kTop + kLaneCount * kLaneHeight + 50;
  static constexpr int kRateHeight = 200;
  static constexpr int kHeight = kRateTop + kRateHeight + 50;

  TimingPicture(const MachineLines& lines, std::int64_t frequency, TimeWindow window);
  void Add(const OutputSample& sample);
  // After the last record.
  QImage Draw(const std::string& title);

  // Lanes: 2m the step line of motor m, 2m+1 its direction, 8 heating, 9 enable.
  static int HighY(int lane) { return kTop + lane * kLaneHeight + 5; }
  static int LowY(int lane) { return kTop + lane * kLaneHeight + kLaneHeight - 6; }
  static int X(int column) { return kLeft + column; }

 private:
  int ColumnOf(std::int64_t ticks) const;
  void DrawLanes(QPainter& painter) const;
  void DrawTimeAxis(QPainter& painter, int y) const;
  void DrawRates(QPainter& painter) const;

  const MachineLines& lines_;
  std::int64_t frequency_;
  TimeWindow window_;
  std::vector<LevelColumns> levels_;  // per lane
  // Per motor and column: the highest step rate (steps/s) that rose there.
  std::array<std::vector<float>, 4> rates_;
  std::array<std::optional<std::int64_t>, 4> lastRise_;
  std::uint8_t motors_ = 0;
  std::optional<std::uint8_t> control_;
  bool ended_ = false;
};

}  // namespace vktrace
