/*
 * Converts the three machine dimensions between the record and text. Largeur and Hauteur are
 * stored as text variants and Longueur as a number. StoreDimension tidies a text through
 * TidyDimension and writes the result into the record. SettleDimensions runs the record's own
 * values through that round trip, and MachineDimensionsOf hands the values to the 3D view as
 * floats along with the motor position.
 */
#include "ui/machine_dimensions.h"

#include "platform/numtext.h"

namespace ui {

std::string DimensionText(const config::Configuration& record, DimensionField field) {
  switch (field) {
    case DimensionField::Largeur:
      return config::FileText(record.Largeur);
    case DimensionField::Longueur:
      return platform::NumberText(record.Longueur);
    case DimensionField::Hauteur:
      return config::FileText(record.Hauteur);
  }
  // Reached only for a value outside the three enumerators, and returns empty text.
  return {};
}

Dimension StoreDimension(config::Configuration& record, DimensionField field,
                         std::string_view text) {
  // The tidied value is what gets stored, whatever the input text looked like.
  const Dimension tidy = TidyDimension(text, field == DimensionField::Largeur);
  switch (field) {
    case DimensionField::Largeur:
      record.Largeur = platform::Variant(platform::NumberText(tidy.value));
      break;
    case DimensionField::Longueur:
      record.Longueur = tidy.value;
      break;
    case DimensionField::Hauteur:
      record.Hauteur = platform::Variant(platform::NumberText(tidy.value));
      break;
  }
  return tidy;
}

void SettleDimensions(config::Configuration& record) {
  for (DimensionField field : kDimensionFields) {
    StoreDimension(record, field, DimensionText(record, field));
  }
}

view3d::MachineDimensions MachineDimensionsOf(const config::Configuration& record) {
  return {static_cast<float>(config::NumberOf(record.Largeur)),
          static_cast<float>(config::NumberOf(record.Hauteur)), static_cast<float>(record.Longueur),
          record.Position_Moteur};
}

}  // namespace ui
