#pragma once
// ImageListe, the window's three pictures: 1 connected (a green light), 2
// disconnected or input on (a red light), 3 input off (a grey light). Used by
// the status bar StatusUSB and the input indicator Led_Entré(6).
#include "platform/image_list.h"

namespace ui {

platform::ImageList ImageListe();

}  // namespace ui
