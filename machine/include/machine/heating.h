#pragma once
// The calibration heating of frame "Etalonnage de la Chauffe" and the watch
// of the card's inputs. Both run inside the click that started them and let
// the window breathe at every turn, so that their stop buttons, STOP or the
// window's close end them.
#include <optional>
#include <string>

#include "machine/context.h"

namespace machine {

// What the heating loops read and write on the window besides ConfigWindow.
class HeatingControls {
 public:
  virtual ~HeatingControls() = default;
  // Command4(1) ("stop heating") and Command4(3) ("stop watching") are
  // visible while their loop is to go on.
  virtual bool Command4Visible(int index) const = 0;
  // HScroll11 takes the value of HScroll2, and Indice and Duree_Chauffe
  // follow it.
  virtual void FollowCalibration() = 0;
  // The heating percentage of HScroll11.
  virtual int HeatingPercentage() const = 0;
  // The card's heating mode ("Manuel", "PC") and the timer measurement.
  virtual void SetLabel42(const std::string& text) = 0;
  virtual void SetText11(const std::string& text) = 0;
};

// Length of one USB heating period.
inline constexpr double kUsbHeatingPeriod = 0.018;

// Command4(0)'s loop: while Command4(1) is visible (and the program is not
// ending), one heating burst after another at the calibration percentage,
// on the card when it is plugged in, else on the configured port.
void Boucle_Chauffe(MachineContext& context, HeatingControls& controls);

// One USB heating period: while the share of the period that the percentage
// asks for runs, reports with the heating bits set and cleared in turn; then
// the wait to the period's end and the pending-input check. False when the
// card went away or stopped answering.
bool Periode_Chauffe_USB(MachineContext& context);

// Command4(2)'s loop: while Command4(3) is visible (and the program is not
// ending), the card's heating mode and a timer measurement.
void Surveille_Entrees(MachineContext& context, HeatingControls& controls);

// One measurement of the timer input: 500 ms on the port (count / 30), 125
// ms on the card (count x 4), timed by the 16-bit millisecond clock.
double Mesure_Timer(MachineContext& context);

}  // namespace machine
