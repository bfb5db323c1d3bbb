/*
 * Builds the PNG timing picture in one pass over the samples and draws it afterwards. Each
 * sample's motor byte and control byte are compared with the previous ones. Changed step,
 * direction, heating and enable bits go to that lane's LevelColumns, which folds the levels seen
 * in each pixel column into three bits. Each step rise also stores the rate since the previous
 * rise in the motor's rate column. Draw closes every lane at the window's end, then paints the
 * lanes, two time axes and the rate graph, so all samples must be added before it.
 */
#include "timing_picture.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <bit>
#include <cmath>

namespace vktrace {

namespace {

// Lanes 0 to 7 hold the step and direction lines of the four motors in pairs, and the two control
// lines follow them.
constexpr int kMotorLanes = 8;
constexpr int kHeatingLane = 8;
constexpr int kEnableLane = 9;

const QColor kMotorColours[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
                                QColor(148, 103, 189)};
const QColor kHeatingColour(214, 39, 40);
const QColor kEnableColour(90, 90, 90);
const QColor kGrid(225, 225, 225);

// 1, 2 or 5 times a power of ten, the smallest not below `value`.
double NiceStep(double value) {
  // For example, 37 gives a power of 10, and the first factor reaching 37 is 5, so the result is
  // 50; 0.3 gives 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= value) return factor * power;
  }
  return 10.0 * power;
}

QString Number(double value) { return QString::number(value, 'g', 6); }

// "heating, pin 16", "enable, pin 17 (on low)"; on the card the bits of its
// byte 2: "heating, bits 0x90", "enable, bit 0x20".
QString ControlLaneName(const char* what, const MachineLines& lines, const ControlLine& line) {
  const QString where = lines.medium == Medium::Port
                            ? QStringLiteral("pin %1").arg(line.pin)
                            : QStringLiteral("%1 0x%2")
                                  .arg(std::has_single_bit(line.mask) ? "bit" : "bits")
                                  .arg(line.mask, 2, 16, QLatin1Char('0'));
  return QStringLiteral("%1, %2%3")
      .arg(QString::fromLatin1(what), where,
           line.onWhileClear ? QStringLiteral(" (on low)") : QString());
}

}  // namespace

TimeWindow PictureWindow(const TraceStats& stats, std::int64_t frequency) {
  std::int64_t from = 0;
  std::int64_t to = 0;
  if (stats.activityFirst) {
    from = *stats.activityFirst;
    to = *stats.activityLast;
  } else if (stats.first) {
    from = *stats.first;
    to = *stats.last;
  }
  // A twentieth of the span on each side, and at least a millisecond.
  const std::int64_t margin = std::max((to - from) / 20, frequency / 1000);
  // Keeping to above from means ColumnOf never divides by a zero span.
  return {from - margin, std::max(to + margin, from + 1)};
}

void LevelColumns::Mark(int from, int to, bool level) {
  const int first = std::max(from, 0);
  const int last = std::min(to, columns() - 1);
  for (int c = first; c <= last; ++c) {
    std::uint8_t& cell = seen_[static_cast<std::size_t>(c)];
    // Only the end-level bit is replaced. Low and high levels seen earlier in the column stay, so
    // a column that a short pulse crosses shows both.
    cell = static_cast<std::uint8_t>((cell & ~kEndsHigh) | (level ? kHigh | kEndsHigh : kLow));
  }
}

void LevelColumns::Change(int column, bool level) {
  // The previous level's run is closed first, through the changing column itself, so that column
  // holds both the old and the new level.
  if (known_) Mark(since_, column, level_);
  known_ = true;
  level_ = level;
  since_ = column;
  Mark(column, column, level);
}

void LevelColumns::End(int column) {
  // A lane that never got a level stays empty and is not drawn.
  if (known_) Mark(since_, column, level_);
}

TimingPicture::TimingPicture(const MachineLines& lines, std::int64_t frequency, TimeWindow window)
    : lines_(lines),
      frequency_(frequency),
      window_(window),
      levels_(kLaneCount, LevelColumns(kColumns)) {
  // A rate of zero means no rise, which DrawRates skips. The motor lanes below start low from
  // column −1, which Mark clamps away; the control lanes stay unknown until the first control
  // byte.
  for (auto& rates : rates_) rates.assign(kColumns, 0.0f);
  // The data register counts as clear before its first write, as the step
  // decoding takes it.
  for (int lane = 0; lane < kMotorLanes; ++lane)
    levels_[static_cast<std::size_t>(lane)].Change(-1, false);
}

int TimingPicture::ColumnOf(std::int64_t ticks) const {
  const double fraction =
      static_cast<double>(ticks - window_.from) / static_cast<double>(window_.to - window_.from);
  // The results −1 and kColumns stand for before and after the window, and Mark clamps them. For
  // example, with 1010 columns and a window from 0 to 1010000 ticks, tick 5000 falls in column 5.
  return static_cast<int>(std::clamp(std::floor(fraction * kColumns), -1.0, double{kColumns}));
}

void TimingPicture::Add(const OutputSample& sample) {
  // Only bits that differ from the last motor byte are looked at; motors_ starts at zero, matching
  // the motor lanes' starting low.
  if (sample.motors && *sample.motors != motors_) {
    const std::uint8_t value = *sample.motors;
    const std::uint8_t changed = motors_ ^ value;
    const int column = ColumnOf(sample.ticks);
    for (std::size_t m = 0; m < lines_.motors.size(); ++m) {
      const input32::StepLines bits = lines_.motors[m].lines;
      if (changed & bits.step) {
        const bool high = (value & bits.step) != 0;
        levels_[2 * m].Change(column, high);
        if (high) {
          // Rates are kept only for rises inside the window, with the highest per column. The last
          // rise is remembered even outside the window, so the first rise inside it still has a
          // rate. For example, 2000 ticks since the last rise at 1000000 per second is 500
          // steps/s.
          if (lastRise_[m] && sample.ticks > *lastRise_[m] && column >= 0 && column < kColumns) {
            const auto rate = static_cast<float>(static_cast<double>(frequency_) /
                                                 static_cast<double>(sample.ticks - *lastRise_[m]));
            float& cell = rates_[m][static_cast<std::size_t>(column)];
            cell = std::max(cell, rate);
          }
          lastRise_[m] = sample.ticks;
        }
      }
      if (changed & bits.direction)
        levels_[2 * m + 1].Change(column, (value & bits.direction) != 0);
    }
    motors_ = value;
  }
  if (sample.control) {
    const std::uint8_t value = *sample.control;
    const int column = ColumnOf(sample.ticks);
    // The first control byte counts as changing every bit, so both control lanes get their first
    // level.
    const std::uint8_t changed = control_ ? (*control_ ^ value) : 0xFF;
    // The lane holds the raw bit, not whether the line is on. A line that is on while clear
    // therefore reads low when on, and its name says "on low".
    if (changed & lines_.heating.mask)
      levels_[kHeatingLane].Change(column, lines_.heating.Set(value));
    if (changed & lines_.enable.mask) levels_[kEnableLane].Change(column, lines_.enable.Set(value));
    control_ = value;
  }
}

QImage TimingPicture::Draw(const std::string& title) {
  if (!ended_) {
    // The window's end maps to kColumns, which Mark cuts to the last column. ended_ keeps a second
    // Draw from closing the lanes again.
    for (LevelColumns& lane : levels_) lane.End(ColumnOf(window_.to));
    ended_ = true;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(10, 8, kWidth - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(title));
  DrawLanes(painter);
  DrawTimeAxis(painter, kTop + kLaneCount * kLaneHeight);
  DrawRates(painter);
  DrawTimeAxis(painter, kRateTop + kRateHeight);
  return image;
}

void TimingPicture::DrawLanes(QPainter& painter) const {
  for (int lane = 0; lane < kLaneCount; ++lane) {
    const int top = kTop + lane * kLaneHeight;
    QString name;
    QColor colour;
    if (lane < kMotorLanes) {
      const MotorLines& motor = lines_.motors[static_cast<std::size_t>(lane / 2)];
      colour = kMotorColours[lane / 2];
      name = lane % 2 == 0
                 ? QStringLiteral("%1 step, pin %2").arg(motor.name).arg(motor.stepPin)
                 : QStringLiteral("%1 direction, pin %2").arg(motor.name).arg(motor.directionPin);
      if (lane % 2 == 1) colour = colour.lighter(140);
    } else if (lane == kHeatingLane) {
      colour = kHeatingColour;
      name = ControlLaneName("heating", lines_, lines_.heating);
    } else {
      colour = kEnableColour;
      name = ControlLaneName("enable", lines_, lines_.enable);
    }
    painter.setPen(kGrid);
    painter.drawLine(kLeft, top + kLaneHeight - 1, kLeft + kColumns, top + kLaneHeight - 1);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, top, kLeft - 16, kLaneHeight), Qt::AlignRight | Qt::AlignVCenter,
                     name);

    // Per column, a stroke over every level the line held there, joined to
    // where the previous column ended.
    painter.setPen(QPen(colour, 1));
    const LevelColumns& levels = levels_[static_cast<std::size_t>(lane)];
    int previousEnd = -1;  // y where the previous column ended; -1 when unknown
    for (int c = 0; c < kColumns; ++c) {
      const std::uint8_t cell = levels.at(c);
      if (cell == 0) {
        // A column where nothing is known breaks the trace.
        previousEnd = -1;
        continue;
      }
      // A cell seen only low gives a point at the low y, only high a point at the high y, and both
      // a full vertical stroke.
      int low = (cell & LevelColumns::kLow) ? LowY(lane) : HighY(lane);
      int high = (cell & LevelColumns::kHigh) ? HighY(lane) : LowY(lane);
      // Because y grows downward, max and min stretch the stroke to where the previous column
      // ended, which draws the edge of a change.
      if (previousEnd >= 0) {
        low = std::max(low, previousEnd);
        high = std::min(high, previousEnd);
      }
      painter.drawLine(X(c), high, X(c), low);
      previousEnd = (cell & LevelColumns::kEndsHigh) ? HighY(lane) : LowY(lane);
    }
  }
}

void TimingPicture::DrawTimeAxis(QPainter& painter, int y) const {
  const double spanMs =
      1e3 * static_cast<double>(window_.to - window_.from) / static_cast<double>(frequency_);
  // For example, a 37 ms span gives NiceStep(3.7) = 5, so ticks are labelled 0, 5, … 35 ms.
  const double step = NiceStep(spanMs / 10);
  painter.setPen(Qt::black);
  painter.drawLine(kLeft, y, kLeft + kColumns, y);
  for (double t = 0; t <= spanMs; t += step) {
    const int x = X(static_cast<int>(t / spanMs * kColumns));
    painter.drawLine(x, y, x, y + 4);
    painter.drawText(QRect(x - 40, y + 5, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                     Number(t) + QStringLiteral(" ms"));
  }
}

void TimingPicture::DrawRates(QPainter& painter) const {
  float highest = 0;
  for (const auto& rates : rates_)
    highest = std::max(highest, *std::max_element(rates.begin(), rates.end()));
  // For example, a highest rate of 930 gives NiceStep(232.5) = 500, so the scale tops out at 2000
  // with grid lines every 500.
  const double top = highest > 0 ? NiceStep(highest / 4) * 4 : 1.0;
  const int bottom = kRateTop + kRateHeight;
  auto yOf = [&](double rate) { return bottom - static_cast<int>(rate / top * kRateHeight); };

  painter.setPen(Qt::black);
  painter.drawText(QRect(8, kRateTop - 30, kLeft + 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("step rate (steps/s)"));
  for (int i = 0; i <= 4; ++i) {
    const double rate = top * i / 4;
    const int y = yOf(rate);
    painter.setPen(kGrid);
    painter.drawLine(kLeft, y, kLeft + kColumns, y);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, y - 8, kLeft - 16, 16), Qt::AlignRight | Qt::AlignVCenter,
                     Number(rate));
  }
  for (std::size_t m = 0; m < rates_.size(); ++m) {
    painter.setPen(QPen(kMotorColours[m], 1.5));
    std::optional<QPoint> previous;
    // Columns without a rise are skipped but previous is kept, so the line bridges them to the
    // next rise.
    for (int c = 0; c < kColumns; ++c) {
      const float rate = rates_[m][static_cast<std::size_t>(c)];
      if (rate <= 0) continue;
      const QPoint point(X(c), yOf(rate));
      if (previous) painter.drawLine(*previous, point);
      painter.drawEllipse(point, 1, 1);
      previous = point;
    }
    // The legend.
    const int x = kLeft + 10 + static_cast<int>(m) * 90;
    painter.drawLine(x, kRateTop - 10, x + 20, kRateTop - 10);
    painter.setPen(Qt::black);
    painter.drawText(QRect(x + 24, kRateTop - 18, 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromLatin1(lines_.motors[m].name));
  }
}

}  // namespace vktrace
