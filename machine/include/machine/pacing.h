#pragma once
// Step pacing and heating modulation of the step loops (parallel port and
// USB card). All durations are currency values rounded to 0.0001 s.
#include <string_view>

#include "platform/clock.h"

namespace machine {

// Period of one step of a move of nbPas steps at speed mm/s. The millimetres
// per step of X1 pace every move, whichever motors it drives. A speed below
// 1 (the scroll bar's minimum) counts as 1; a move without steps has period 0.
platform::Currency StepPeriod(double speed, double nbPas, double x1mm);
// The same on the USB card, less the time the loop's two report writes take.
platform::Currency StepPeriodUsb(double speed, double nbPas, double x1mm,
                                 platform::Currency tempsUsb);

// Heating window: percentage x 0.0025 s / 100 on the port (1 % and below
// round to 0), x 0.025 s / 100 on the card (0 % is 0).
platform::Currency HeatingWindow(std::string_view indiceText);
platform::Currency HeatingWindowUsb(std::string_view indiceText);

// The window the steps are paced in: the heating window, but never shorter
// than one tick of the four-decimal time, or a heating window that rounds to
// 0 would never let a step through and the move would spin until STOP.
inline constexpr platform::Currency kShortestStepWindow = platform::Currency::FromRaw(1);
platform::Currency StepWindow(platform::Currency heatingWindow);

// Heating on-time Duree_Chauffe for the heating percentage: Int(percent x
// Timer_Chauffe / 100), in Timer_Chauffe's unit.
double DureeChauffe(int percent, double timerChauffe);

// Heating threshold from the heating scroll bar's value R: Int(|17.5 - R/17.5|),
// 9999 when R = 1; on the card (100 - R) / 10, not rounded, 9999 when R = 0.
int HeatingThreshold(int r);
double HeatingThresholdUsb(int r);

// One wait of a step pulse: 201 empty rounds, and never shorter than
// kPulseWaitTicks by the counter so that a fast processor still gives the
// drivers a pulse they see.
inline constexpr std::int64_t kPulseWaitTicks = platform::kCounterFrequency / 200'000;  // 5 us
void PulseWait();
// The same wait counted from an earlier moment: the time since then counts.
void PulseWaitFrom(std::int64_t since);

}  // namespace machine
