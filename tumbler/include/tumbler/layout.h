#pragma once
// Where the parts of the spin control go when it is resized, in twips. Each
// layout sizes the frame from the text field's height as it was before, so
// the first one after loading comes out 90 twips taller than the designed
// field; the control then takes the frame's height, is laid out again, and
// settles at a frame of 330 (the field 240 plus 90).
namespace tumbler {

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// As designed.
inline constexpr int kDesignWidth = 3555;
inline constexpr int kDesignHeight = 645;
inline constexpr TwipRect kDesignFrame{105, 105, 1380, 435};
inline constexpr TwipRect kDesignText{210, 210, 855, 285};
inline constexpr TwipRect kDesignUp{1155, 210, 225, 120};
inline constexpr TwipRect kDesignDown{1155, 315, 225, 120};

struct Parts {
  TwipRect frame = kDesignFrame;  // ShCadre
  TwipRect text = kDesignText;    // TxtValue
  TwipRect up = kDesignUp;        // ImgUp
  TwipRect down = kDesignDown;    // ImgDown
  int controlHeight = kDesignHeight;
};

// The parts after a resize to the given width, from where they were.
Parts LayOut(const Parts& before, int controlWidth);

}  // namespace tumbler
