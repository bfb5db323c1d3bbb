/*
 * Rebuilds the configuration window's 3D frame without a window. MachineOf loads the INI with a
 * NoWindow, settles the dimension fields and converts the record into MachineDimensions.
 * DrawAsTheWindow then prepares the view, serves a Surface frame, applies the chosen mode through
 * Option3_Click and serves that frame into picture.
 */
#include "render.h"

#include "config/store.h"
#include "config/window.h"
#include "ui/machine_dimensions.h"
#include "view3d/interaction.h"

namespace vkrender {

view3d::MachineDimensions MachineOf(const std::filesystem::path& velkorIni) {
  config::Configuration record;
  config::ConfigStore store(record, velkorIni);
  config::NoWindow window;
  store.Lire_Configuration(window);
  ui::SettleDimensions(record);
  return ui::MachineDimensionsOf(record);
}

void DrawAsTheWindow(view3d::ViewContext& view, const view3d::MachineDimensions& machine,
                     int option, view3d::PixelBuffer& picture) {
  view3d::NoViewPointer pointer;
  view3d::PositionTexts positions;  // the motor test window's fields at start
  positions.texts = {"0", "0", "0", "0"};
  view3d::PrepareView(view);
  view3d::Carte_Machine(view, machine, positions, view3d::kOption3Surface, pointer);
  // The Surface frame is served before the click, as the window does first, so the mode change
  // starts from the same state.
  view3d::ServeRedraw(view, picture);
  view3d::Option3_Click(view, machine, positions, option, pointer);
  view3d::ServeRedraw(view, picture);
}

}  // namespace vkrender
