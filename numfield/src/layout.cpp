/*
 * Computes the parts' rectangles in twips from the control width: the text spans the frame at a
 * fixed height, and both buttons keep their preset sizes, flush right.
 */
#include "numfield/layout.h"

namespace numfield {

Layout LayOut(int controlWidth, int frameHeight) {
  Layout l;
  l.controlHeight = frameHeight - 50;
  l.frame = {0, 0, controlWidth, frameHeight};
  l.text = {l.frame.left, 0, l.frame.width, kTextHeight};
  l.plus = kPlusButton;
  l.minus = kMinusButton;
  l.plus.left = l.frame.left + l.frame.width - l.plus.width;
  l.minus.left = l.frame.left + l.frame.width - l.minus.width;
  return l;
}

}  // namespace numfield
