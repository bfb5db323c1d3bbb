/*
 * Holds the four position fields of the advance gauge, each as a whole number of nanometres
 * together with the text shown for it. Every change, whether typed, added by a step or reset, goes
 * through SetPosition. SetPosition runs the end-stop checks and then notifies the listener.
 * check1_ governs the lower end and check2_ the machine's length and height. Reaching an end stop
 * shows a message and sets Arret, which the moves read to stop.
 */
#include "machine/test_avance_model.h"

#include <cmath>

#include "machine/bits_call.h"
#include "machine/port_control.h"
#include "machine/position.h"
#include "platform/dispatch.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"

namespace machine {

namespace {

constexpr double kLowerEnd = -0.5;
constexpr double kNanometresPerMm = 1e6;

// Counting in whole nanometres keeps repeated additions exact: ten steps of 0.1 mm give exactly
// 1000000, shown as 1.00.
std::int64_t NanometresOf(double mm) { return std::llround(mm * kNanometresPerMm); }

double NumberOf(const platform::Variant& value) {
  try {
    return value.toDouble();
  } catch (const platform::RuntimeError&) {
    // A value that is not a number reads as 0, so an unreadable height makes any positive Y
    // position trip the end stop.
    return 0;
  }
}

}  // namespace

TestAvanceModel::TestAvanceModel(MachineContext& context) : context_(context) {}

void TestAvanceModel::Load() {
  // Both end-stop checks follow the single Butees flag when loading.
  const int checked = context_.record.Butees ? 1 : 0;
  check1_ = checked;
  check2_ = checked;
  Changed();
}

const std::string& TestAvanceModel::ToolTip() const { return context_.schedulingNotice; }

double TestAvanceModel::Position(int index) const {
  return static_cast<double>(nanometres_.at(Slot(index))) / kNanometresPerMm;
}

void TestAvanceModel::SetText27(int index, std::string text) {
  // The typed text is kept as entered, while the position comes from its parsed value.
  const std::int64_t nanometres = NanometresOf(platform::FieldValue(text));
  SetPosition(index, nanometres, std::move(text));
}

void TestAvanceModel::Advance(int index, double mm) {
  const std::int64_t nanometres = nanometres_.at(Slot(index)) + NanometresOf(mm);
  SetPosition(index, nanometres,
              platform::FixedText(static_cast<double>(nanometres) / kNanometresPerMm, 2));
}

void TestAvanceModel::SetPosition(int index, std::int64_t nanometres, std::string text) {
  nanometres_.at(Slot(index)) = nanometres;
  fields_.at(Slot(index)) = std::move(text);
  EndStopCheck(index);
  Changed();
}

void TestAvanceModel::SetCheck1(int value) {
  check1_ = value;
  Changed();
}

void TestAvanceModel::SetCheck2(int value) {
  check2_ = value;
  Changed();
}

void TestAvanceModel::EndStopCheck(int index) {
  std::string& field = fields_.at(Slot(index));
  // An emptied field shows 0, but its stored position is left as it was.
  if (field.empty()) field = "0";
  // Below -0.5 mm the position snaps back to 0, and the upper check is skipped for this change.
  if (check1_ == 1 && Position(index) < kLowerEnd) {
    field = "0";
    nanometres_.at(Slot(index)) = 0;
    EndStopReached();
    return;
  }
  if (check2_ != 1) return;
  const double longueur = context_.record.Longueur;
  const double hauteur = NumberOf(context_.record.Hauteur);
  // All four axes are checked, not only the one that changed, so an axis already past its limit
  // trips again on any change.
  if (Position(0) > longueur || Position(1) > longueur || Position(2) > hauteur ||
      Position(3) > hauteur) {
    EndStopReached();
  }
}

void TestAvanceModel::EndStopReached() {
  // The move that made the change waits here while the message is open.
  CallBits(context_.record, "Messagebox",
           {platform::Variant(static_cast<std::int32_t>(kEndStopMessage)),
            platform::Variant(context_.record.Langue)});
  // Arret is set only once the message has been closed.
  context_.record.Arret = 1;
}

void TestAvanceModel::Command1_Click() {
  if (platform::ShowMessage("RAZ ?", "ATTENTION", platform::Buttons::YesNo) ==
      platform::Answer::No) {
    return;
  }
  // Each field is reset on its own, so each one runs the end-stop checks and notifies the
  // listener.
  for (int index = 0; index < kFieldCount; ++index) SetText27(index, "0");
}

MoveEnd TestAvanceModel::Command2_Click() {
  if (!Moteurs_On(context_)) return MoveEnd::PortUnavailable;
  // Moteurs_Off runs however the move ended, and its result is not checked.
  const MoveEnd end = Va_Position(context_, 0, 0, 0, 0);
  Moteurs_Off(context_);
  return end;
}

int TestAvanceModel::Text27_KeyPress(int, int keyAscii, const platform::Object& textBox) {
  return CallBits(context_.record, "Verif_Decimal",
                  {platform::Variant(static_cast<std::int16_t>(keyAscii)),
                   platform::Variant(textBox), platform::Variant(false)})
      .toInt32();
}

void TestAvanceModel::Changed() const {
  if (listener_) listener_();
}

}  // namespace machine
