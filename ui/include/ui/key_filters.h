#pragma once
// The key filters of the window's number boxes: every typed key goes to the
// utility object's check by member name, and the code it answers replaces
// the key (0 swallows it). Should the call fail, the key is swallowed: a
// number box never takes a key nobody judged.
class QLineEdit;

namespace config {
struct Configuration;
}

namespace ui {

// "Verif_Integer" with the key code.
void FilterWholeNumbers(QLineEdit* box, config::Configuration& record);
// "Verif_Decimal" with the key code and the box; True as a third argument
// where negative values are allowed. The decimal comma it answers arrives as
// the user's decimal separator, the one the box's number is read with.
void FilterDecimals(QLineEdit* box, config::Configuration& record, bool negativeAllowed = false);

}  // namespace ui
