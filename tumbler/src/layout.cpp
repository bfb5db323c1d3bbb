/*
 * Lays out, in twips, a frame, a text box twice an arrow tall, and up and down arrows stacked at
 * the text box's right.
 */
#include "tumbler/layout.h"

namespace tumbler {

Parts LayOut(const Parts& before, int controlWidth) {
  Parts p = before;
  p.frame = {0, 0, controlWidth, before.text.height + 90};
  p.text = {40, 40, controlWidth - (before.up.width + 120), 2 * before.up.height};
  p.up.top = 40;
  p.up.left = p.text.left + p.text.width + 30;
  p.down.top = p.up.top + p.up.height;
  p.down.left = p.up.left;
  p.controlHeight = p.frame.height;
  return p;
}

}  // namespace tumbler
