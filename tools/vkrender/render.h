#pragma once
// What the configuration window's 3D view shows of a VELKOR.INI, drawn by
// the program's own code: the configuration read by its loader, the
// dimension fields settled as the window settles them, the opening frame in
// "Surface", then the chosen mode as a click of Option3.
#include <filesystem>

#include "view3d/machine_scene.h"
#include "view3d/pixel_buffer.h"
#include "view3d/view_context.h"

namespace vkrender {

// The machine the window builds from the file (and the table it names).
view3d::MachineDimensions MachineOf(const std::filesystem::path& velkorIni);

// The window's sequence on a prepared view (its Bits set): the first frame
// in "Surface", then Option3(option) clicked; picture holds the last frame.
void DrawAsTheWindow(view3d::ViewContext& view, const view3d::MachineDimensions& machine,
                     int option, view3d::PixelBuffer& picture);

}  // namespace vkrender
