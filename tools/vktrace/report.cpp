/*
 * Turns the summary statistics and the machine's lines into the printed report. It writes a block
 * on the trace and where the lines come from, then one table row per motor and a warning for each
 * step still high at the end, then the heating and motor-enable lines. Text is built by Format, a
 * printf into a fixed buffer, and every duration goes through DurationText, which divides counter
 * ticks by the trace's frequency. PrintMotor builds each row from DirectionsText and
 * NetMillimetres.
 */
#include "report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace vktrace {

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Output longer than 255 characters is cut to fit the buffer.
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

double Seconds(std::int64_t ticks, std::int64_t frequency) {
  return static_cast<double>(ticks) / static_cast<double>(frequency);
}

// A statistic that was never measured, such as a pulse that never ended, prints as a dash.
std::string Optional(const std::optional<std::int64_t>& ticks, std::int64_t frequency) {
  return ticks ? DurationText(*ticks, frequency) : "-";
}

std::string Percent(std::int64_t part, std::int64_t whole) {
  // When the whole is zero, as when the control byte was never known, this prints a dash instead
  // of dividing by zero.
  if (whole <= 0) return "-";
  return Format("%.1f %%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
}

// "A 80  R 0": steps per move letter, the letter of the set bit first.
std::string DirectionsText(const MotorLines& motor, const MotorStats& stats) {
  if (stats.steps == 0) return "-";
  // Without a direction bit the direction cannot be told, so all the steps go under a question
  // mark.
  if (motor.letterWhenSet == '\0') return Format("? %" PRIu64, stats.steps);
  return Format("%c %" PRIu64 "  %c %" PRIu64, motor.letterWhenSet, stats.withDirectionSet,
                motor.letterWhenClear, stats.steps - stats.withDirectionSet);
}

// Position change in mm: "A" and "M" count up, "R" and "D" down.
double NetMillimetres(const MotorLines& motor, const MotorStats& stats) {
  auto sign = [](char letter) { return letter == 'A' || letter == 'M' ? 1.0 : -1.0; };
  const auto set = static_cast<double>(stats.withDirectionSet);
  const auto clear = static_cast<double>(stats.steps - stats.withDirectionSet);
  // For example, letters A and R, 80 steps with the bit set, 20 clear and 0.1 mm per step give 0.1
  // × (80 − 20) = +6.000 mm.
  return motor.mm * (sign(motor.letterWhenSet) * set + sign(motor.letterWhenClear) * clear);
}

void PrintMotor(std::ostream& out, const MotorLines& motor, const MotorStats& stats,
                std::int64_t frequency) {
  const std::string pins = Format("%d/%d", motor.stepPin, motor.directionPin);
  std::string row = Format("%-5s %5s %7" PRIu64 "  %-12s", motor.name, pins.c_str(), stats.steps,
                           DirectionsText(motor, stats).c_str());
  if (stats.steps == 0) {
    // A motor that never stepped gets only its name, pins, count and dash, and the padding is
    // trimmed so the line has no trailing blanks.
    out << row.substr(0, row.find_last_not_of(' ') + 1) << '\n';
    return;
  }
  const double travel = motor.mm * static_cast<double>(stats.steps);
  const std::string net = motor.letterWhenSet == '\0'
                              ? std::string("?")
                              : Format("%+.3f mm", NetMillimetres(motor, stats));
  row += Format(" %12s %11s", net.c_str(), Format("%.3f mm", travel).c_str());
  std::string mean = "-";
  // steps − 1 intervals lie between the first and last rise: 101 steps with 1 s between them give
  // 100.0/s. Equal rises leave the dash.
  if (stats.steps > 1 && *stats.lastRise > *stats.firstRise) {
    mean = Format("%.1f/s", static_cast<double>(stats.steps - 1) /
                                Seconds(*stats.lastRise - *stats.firstRise, frequency));
  }
  std::string peak = "-";
  std::string speed = "-";
  if (stats.shortestPeriod) {
    // The shortest rise-to-rise period gives the peak rate. For example, 1000 ticks at a frequency
    // of 1000000 is 1 ms, so 1000.0/s; multiplied by millimetres per step it gives the peak speed.
    const double rate = 1.0 / Seconds(*stats.shortestPeriod, frequency);
    peak = Format("%.1f/s", rate);
    speed = Format("%.3f mm/s", rate * motor.mm);
  }
  row += Format(" %10s %10s %12s %11s %11s", mean.c_str(), peak.c_str(), speed.c_str(),
                Optional(stats.shortestPulse, frequency).c_str(),
                Optional(stats.shortestSetup, frequency).c_str());
  out << row << '\n';
}

}  // namespace

std::string DurationText(std::int64_t ticks, std::int64_t frequency) {
  const double seconds = Seconds(ticks, frequency);
  // For example, 12500 ticks at 1000000 per second is 0.0125 s, which is below 1 s and at least 1
  // ms, so it prints "12.500 ms".
  if (seconds >= 1.0) return Format("%.3f s", seconds);
  if (seconds >= 1e-3) return Format("%.3f ms", seconds * 1e3);
  return Format("%.1f us", seconds * 1e6);
}

void PrintReport(std::ostream& out, const TraceFacts& facts, const std::string& iniName,
                 const MachineLines& lines, const TraceStats& stats) {
  const std::int64_t f = facts.frequency;
  out << Format("trace    %s: %s, %s, %" PRIu64 " dropped\n", facts.file.c_str(),
                facts.kind.c_str(), facts.records.c_str(), facts.dropped);
  // A trace with no records gets no span line.
  if (stats.first) {
    out << "span     " << DurationText(*stats.last - *stats.first, f) << " from the first "
        << facts.noun << " to the last";
    if (stats.activityFirst) {
      out << "; outputs changed during "
          << DurationText(*stats.activityLast - *stats.activityFirst, f);
    } else {
      out << "; no output changed";
    }
    out << '\n';
  }
  if (lines.medium == Medium::Card) {
    out << Format(
        "lines    from %s: byte 3 of the card's output reports (steps, directions), "
        "byte 2 (heating, motor enable)\n",
        iniName.c_str());
  } else {
    out << Format("lines    from %s: data register %d, control register %d\n", iniName.c_str(),
                  lines.base, lines.control());
  }
  out << '\n';
  out << Format("%-5s %5s %7s  %-12s %12s %11s %10s %10s %12s %11s %11s\n", "motor", "pins",
                "steps", "directions", "distance", "travel", "mean rate", "peak rate", "peak speed",
                "min pulse", "min set-up");
  for (std::size_t m = 0; m < lines.motors.size(); ++m) {
    PrintMotor(out, lines.motors[m], stats.motors[m], f);
  }
  // These warnings come after the whole table so the rows stay aligned.
  for (std::size_t m = 0; m < lines.motors.size(); ++m) {
    if (stats.motors[m].stillHigh > 0) {
      out << lines.motors[m].name << ": the last step was still high when the trace ended\n";
    }
  }
  out << '\n';
  // Duty is the heating's set time over the time the control byte was known. The second share is
  // the heating time while the drivers were enabled over the enabled time.
  out << Format("heating       %s: set %s in %" PRIu64 " pulses; ",
                lines.Where(lines.heating).c_str(), DurationText(stats.heating.setTicks, f).c_str(),
                stats.heating.rises)
      << "duty " << Percent(stats.heating.setTicks, stats.controlKnownTicks) << " of the time, "
      << Percent(stats.heatingWhileEnabledTicks, stats.enabledTicks)
      << " while the drivers were enabled\n";
  out << Format("motor enable  %s (drivers on while %s): ", lines.Where(lines.enable).c_str(),
                lines.enable.onWhileClear ? "clear" : "set")
      << "enabled " << DurationText(stats.enabledTicks, f) << " of "
      << DurationText(stats.controlKnownTicks, f) << '\n';
}

}  // namespace vktrace
