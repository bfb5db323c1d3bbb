#pragma once
// Where the parts of the numeric field go when it is resized, in twips. The
// control is 50 twips lower than its frame, which hides the frame's lower
// edge; the text field spans the frame and the two step buttons sit over its
// right end, "+" above "-".
namespace numfield {

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// The parts as designed.
inline constexpr int kFrameHeight = 375;
inline constexpr int kTextHeight = 315;
inline constexpr TwipRect kPlusButton{1440, 30, 255, 150};
inline constexpr TwipRect kMinusButton{1440, 150, 255, 150};
inline constexpr int kDesignWidth = 1665;

struct Layout {
  int controlHeight = 0;
  TwipRect frame, text, plus, minus;
};

Layout LayOut(int controlWidth, int frameHeight = kFrameHeight);

}  // namespace numfield
