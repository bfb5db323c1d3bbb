#pragma once
// The motor test window ("Jauge") without its widgets: the four counted
// positions of X1, X2, Y1, Y2 and the texts of Text27(0..3) that show them,
// the end-stop options, reset and return to the origin. The Qt window is a
// thin view on it.
//
// A position is kept exactly, in whole nanometres, and shown to 0.01 mm: a
// step of 0.00625 mm moves the count by 0.00625, not by the 0.01 its text
// would round to. Every millimetres-per-step of a few decimals adds without
// drift, so a move ends where it was counted to end.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/step_loop.h"
#include "platform/variant.h"

namespace machine {

class TestAvanceModel {
 public:
  static constexpr int kFieldCount = config::kMotorCount;  // one per motor
  static constexpr int kEndStopMessage = 38;

  explicit TestAvanceModel(MachineContext& context);

  // Both end-stop boxes checked when the machine has end stops.
  void Load();

  const std::string& Text27(int index) const { return fields_.at(Slot(index)); }
  // The exact position in millimetres (as the motion, the end stops and the
  // 3D model read it).
  double Position(int index) const;
  // A change of the field's text, typed or reset: the position becomes its
  // number. Runs the end-stop check.
  void SetText27(int index, std::string text);
  // A counted step of `mm` millimetres: the field shows the new position
  // formatted "0.00". Runs the end-stop check.
  void Advance(int index, double mm);

  int Check1() const { return check1_; }  // "Butée sur 0"
  int Check2() const { return check2_; }  // "Butée sur Max"
  void SetCheck1(int value);
  void SetCheck2(int value);

  // "&RAZ": asks "RAZ ?"; unless answered No every position becomes "0".
  void Command1_Click();
  // "Ret &0rigine": motors on, every motor to 0, motors off.
  MoveEnd Command2_Click();
  // Key filter of Text27(index): the key replaced by the utility object's
  // Verif_Decimal verdict on it (0 drops it). textBox is the field as an object.
  int Text27_KeyPress(int index, int keyAscii, const platform::Object& textBox);

  // The window's tooltip: the notice about real-time scheduling, if any.
  const std::string& ToolTip() const;
  void ToolTipChanged() const { Changed(); }

  // Called after any change of a field, a box or the tooltip, for the view:
  // also from inside a running move, at every step it counts.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }
  void SetPosition(int index, std::int64_t nanometres, std::string text);
  void EndStopCheck(int index);
  void EndStopReached();
  void Changed() const;

  MachineContext& context_;
  std::array<std::string, kFieldCount> fields_ = {"0", "0", "0", "0"};
  std::array<std::int64_t, kFieldCount> nanometres_{};
  int check1_ = 0;
  int check2_ = 0;
  std::function<void()> listener_;
};

}  // namespace machine
