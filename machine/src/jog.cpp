/*
 * Runs the manual jogs of the configuration window's arrows. Each of the eight arrow indices picks
 * a move code, for one motor or, when Synchroniser is checked, for both motors of its axis. It
 * also picks which distance field to read and whose millimetres per step to use. Avance_Manuelle
 * turns the distance into steps and runs the move between Moteurs_On and Moteurs_Off.
 * Command1_Click adds the mirror move when Guillotine is checked, and Command2_Click is STOP.
 */
#include "machine/jog.h"

#include <array>
#include <stdexcept>

#include "machine/composition.h"
#include "machine/move_scope.h"
#include "machine/port_control.h"
#include "platform/numtext.h"

namespace machine {

namespace {

struct JogRow {
  const char* single;
  const char* pair;
  bool rightField;
  int mmMotor;
};

// Indices 0 to 3 read the left field, Text12, and 4 to 7 the right field, Text9. Each pair code
// names both motors of one axis with the same letter.
constexpr std::array<JogRow, 8> kJogTable = {{
    {"Y1D", "Y1DY2D", false, config::kMotorY1},
    {"X1A", "X1AX2A", false, config::kMotorX1},
    {"X1R", "X1RX2R", false, config::kMotorX1},
    {"Y1M", "Y1MY2M", false, config::kMotorY1},
    {"Y2D", "Y1DY2D", true, config::kMotorY2},
    {"X2A", "X1AX2A", true, config::kMotorX2},
    {"X2R", "X1RX2R", true, config::kMotorX2},
    {"Y2M", "Y1MY2M", true, config::kMotorY2},
}};

// Within each group of four, it swaps the outer pair and the inner pair (0↔3, 1↔2, 4↔7, 5↔6), so
// Y1D mirrors to Y1M and X1A to X1R.
constexpr std::array<int, 8> kMirror = {3, 2, 1, 0, 7, 6, 5, 4};

}  // namespace

// at() throws std::out_of_range for indices outside 0 to 7, and so does JogChoiceOf.
int GuillotineMirror(int index) { return kMirror.at(static_cast<std::size_t>(index)); }

JogChoice JogChoiceOf(int index, int synchroniser) {
  const JogRow& row = kJogTable.at(static_cast<std::size_t>(index));
  return {synchroniser == 1 ? row.pair : row.single, row.rightField, row.mmMotor};
}

MoveEnd Avance_Manuelle(MachineContext& context, int index, int synchroniser) {
  config::Configuration& record = context.record;
  const JogChoice choice = JogChoiceOf(index, synchroniser);
  // When the drivers cannot be enabled, no move is tried and neither Chauffe_Off nor Moteurs_Off
  // is called.
  if (!Moteurs_On(context)) return MoveEnd::PortUnavailable;

  const double distance =
      platform::FieldValue(choice.rightField ? context.window.Text9() : context.window.Text12());
  const double mm = record.mmOf(choice.mmMotor);
  // An unset millimetres-per-step (0) makes no move rather than an endless one.
  const double nbPas = mm != 0 ? distance / mm : 0;
  // For example, 10 mm at 0.05 mm per step gives 200 steps for the motors the code names.
  const MoveBytes bytes = ComposeMove(record, choice.code);
  const MoveEnd end = Deplace(context, nbPas, bytes.Sens, bytes.Pas, choice.code);

  // A move ended by STOP (Arret 1) also cuts the heating, and the drivers are disabled after every
  // move.
  if (record.Arret == 1) Chauffe_Off(context);
  Moteurs_Off(context);
  return end;
}

void Command1_Click(MachineContext& context, int index) {
  config::Configuration& record = context.record;
  {
    const MoveScope scope(context);
    // Arret is cleared so an earlier STOP does not end these moves at once, and it is set back to
    // 1 after them.
    record.Arret = 0;
    const int synchroniser = context.window.Check10();
    Avance_Manuelle(context, index, synchroniser);
    // After a STOP the mirror move would still take its first step: skip it.
    if (context.window.Check11() == 1 && record.Arret != 1) {
      Avance_Manuelle(context, GuillotineMirror(index), synchroniser);
    }
    record.Arret = 1;
    Moteurs_Off(context);
    Chauffe_Off(context);
  }
  // The 3D model is rebuilt once, after the scope ends, from the positions that both moves left.
  context.window.Carte_Machine();
}

void Command2_Click(MachineContext& context) {
  // Read before Arret changes anything, so the choice below reflects whether a move was running
  // when STOP was clicked.
  const bool moving = context.movesRunning > 0;
  context.record.Arret = 1;
  context.window.StopCalibrationHeating();
  Chauffe_Off(context);
  context.window.SetPB_Chauffe(0);
  // A running move disables the drivers as it ends; without one, STOP does.
  if (!moving) Moteurs_Off(context);
}

void HScroll1_Change(MachineContext& context) {
  context.window.SetIndice1(platform::NumberText(context.window.HScroll1().value));
}

}  // namespace machine
