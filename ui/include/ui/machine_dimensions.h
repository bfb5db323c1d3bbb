#pragma once
// The machine dimensions as the window shows them in Text7 (width), Text6
// (length) and Text8 (height) and as the 3D view builds the machine from
// them. No widgets: the window and the render tool settle them alike.
#include <string>
#include <string_view>

#include "config/record.h"
#include "ui/field_rules.h"
#include "view3d/machine_scene.h"

namespace ui {

enum class DimensionField { Largeur, Longueur, Hauteur };
inline constexpr DimensionField kDimensionFields[] = {
    DimensionField::Largeur, DimensionField::Longueur, DimensionField::Hauteur};

// The text a refill puts in the field.
std::string DimensionText(const config::Configuration& record, DimensionField field);
// The field's text tidied and stored back as the value held within the
// fields' range: Largeur and Hauteur as its text, Longueur as the number.
Dimension StoreDimension(config::Configuration& record, DimensionField field,
                         std::string_view text);
// A refill of the three fields, in window order, as the record then holds them.
void SettleDimensions(config::Configuration& record);

// What the 3D view is built from.
view3d::MachineDimensions MachineDimensionsOf(const config::Configuration& record);

}  // namespace ui
