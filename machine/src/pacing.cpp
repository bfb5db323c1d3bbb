/*
 * Computes the timing values for moves and heating: the period of one step from the speed and
 * distance, the heating windows from the Indice text, the heating thresholds, and a short wait
 * between pulse edges.
 */
#include "machine/pacing.h"

#include <cmath>

#include "platform/numtext.h"

namespace machine {

namespace {

constexpr int kNoHeatingThreshold = 9999;

// Seconds per step, not rounded yet.
double PerStepSeconds(double speed, double nbPas, double x1mm) {
  // Speeds below 1 count as 1. For example, 200 steps of 0.05 mm at 5 mm/s give d = 10 mm, q = 2
  // s, 2000 ms in all and 10 ms per step, so 0.01 s is returned.
  const double v = speed < 1 ? 1 : speed;
  const double d = nbPas * x1mm;
  const double q = d / v;
  const double whole = std::floor(q);
  const double totalMs = whole * 1000 + (q - whole) * 1000;
  const double perStepMs = totalMs / nbPas;
  return perStepMs / 1000;
}

}  // namespace

platform::Currency StepPeriod(double speed, double nbPas, double x1mm) {
  // No steps give a zero period instead of a division by zero.
  if (nbPas <= 0) return platform::Currency{};
  return platform::Currency::FromDouble(PerStepSeconds(speed, nbPas, x1mm));
}

platform::Currency StepPeriodUsb(double speed, double nbPas, double x1mm,
                                 platform::Currency tempsUsb) {
  if (nbPas <= 0) return platform::Currency{};
  // The card's time for two report writes comes off each step's period.
  return platform::Currency::FromDouble(PerStepSeconds(speed, nbPas, x1mm) - tempsUsb.value());
}

platform::Currency HeatingWindow(std::string_view indiceText) {
  // For example, an Indice of 40 gives 40 × 0.0025 / 100 = 0.001 s, and the USB window below is
  // ten times as long.
  return platform::Currency::FromDouble(platform::FieldValue(indiceText) * 0.0025 / 100);
}

double DureeChauffe(int percent, double timerChauffe) {
  return std::floor(percent * timerChauffe / 100);
}

platform::Currency HeatingWindowUsb(std::string_view indiceText) {
  return platform::Currency::FromDouble(platform::FieldValue(indiceText) * 0.025 / 100);
}

platform::Currency StepWindow(platform::Currency heatingWindow) {
  // The step window is never shorter than kShortestStepWindow.
  return heatingWindow < kShortestStepWindow ? kShortestStepWindow : heatingWindow;
}

int HeatingThreshold(int r) {
  if (r == 1) return kNoHeatingThreshold;
  // For example, r = 35 gives |17.5 − 2| = 15.5, floored to 15.
  return static_cast<int>(std::floor(std::fabs(17.5 - r / 17.5)));
}

double HeatingThresholdUsb(int r) {
  if (r == 0) return kNoHeatingThreshold;
  // For example, r = 40 gives 6.
  return (100.0 - r) / 10;
}

void PulseWait() { PulseWaitFrom(platform::CounterNow()); }

void PulseWaitFrom(std::int64_t since) {
  // The volatile counter keeps the 201-round spin from being optimised away. The second loop then
  // spins until kPulseWaitTicks have passed since the given time.
  volatile int round = 0;
  while (round <= 200) {
    const int next = round + 1;
    round = next;
  }
  while (platform::CounterNow() - since < kPulseWaitTicks) {
  }
}

}  // namespace machine
