#pragma once
// What the motion engine reads and writes on the configuration window, and
// the event pump it breathes through. The window implements these; tests and
// benchmarks use fakes, so the engine runs without a display.
#include <cstdint>
#include <string>

namespace machine {

struct ScrollBarState {
  int value = 1;
  int min = 1;
  int max = 1;
};

enum class StopButtonColour {
  Yellow,      // motors enabled (RGB 255, 255, 0)
  ButtonFace,  // the system button-face colour
};

// Called from inside a running move: a jog or a position move runs in the
// click that started it, so every method may be reached while another event
// handler of the window is still on the stack, and again from a click that
// the pending-input check delivers in the middle of the move (STOP, a scroll
// bar, another arrow). Implementations read and write their controls on the
// spot, keep no state across calls that such a nested call could break, and
// never wait for the user.
class ConfigWindow {
 public:
  virtual ~ConfigWindow() = default;

  virtual bool IsVisible() const = 0;
  // "Vitesse Avance", millimetres per second.
  virtual ScrollBarState HScroll1() const = 0;
  // The label beside it.
  virtual void SetIndice1(const std::string& text) = 0;
  // Heating percentage text of frame "Chauffe" and its scroll bar.
  virtual std::string Indice() const = 0;
  virtual int HScroll11() const = 0;
  // On/Off button: 0 off, 1 on, 2 while the calibration heating runs.
  virtual int PB_Chauffe() const = 0;
  virtual void SetPB_Chauffe(int state) = 0;
  // Jog distances in millimetres: "Axe gauche" and "Axe Droit".
  virtual std::string Text12() const = 0;
  virtual std::string Text9() const = 0;
  // "Synchroniser" and "Guillotine" check box values (0, 1).
  virtual int Check10() const = 0;
  virtual int Check11() const = 0;
  // STOP button back colour.
  virtual void SetCommand2Colour(StopButtonColour colour) = 0;
  // The stop action of the calibration heating (a click of Command4(1)).
  virtual void StopCalibrationHeating() = 0;
  // Rebuilds the 3D machine model from the positions of the test window.
  virtual void Carte_Machine() = 0;
};

// Asked at every pass of a step loop. DoEvents delivers queued input nested
// inside the running move: the handlers it runs may call back into the
// motion (STOP sets Arret, a click of an arrow starts a move inside the move)
// and into ConfigWindow, before DoEvents returns.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Non-zero when input waits; must cost next to nothing when none does.
  virtual std::uint32_t Messages_En_Attente() = 0;
  // One pass of the event loop; never blocks.
  virtual void DoEvents() = 0;
  // Counter time (platform::CounterNow) of the next check that may find
  // input: a move with nothing else due sleeps until then, not longer.
  virtual std::int64_t NextCheckDue() = 0;
};

}  // namespace machine
