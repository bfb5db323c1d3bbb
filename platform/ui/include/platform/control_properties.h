#pragma once
// The three texts that translation reads and sets on a control, mapped onto
// the Qt classes that stand for the classic controls:
//   Caption      button, check box, option button (text); label (text, unless
//                it shows a picture); frame (title); menu (title); menu entry
//                (text, separators have none); tab page (its tab's text)
//   Text         text box (text); list (its edit text, or the chosen item)
//   ToolTipText  every widget but menus; a tab page: its tab's tip
// A control without the property reads nullopt, and setting it fails.
#include <QObject>
#include <QString>
#include <optional>

namespace platform {

enum class ControlProperty { Caption, Text, ToolTipText };

// "Caption", "Text", "ToolTipText".
const char* PropertyName(ControlProperty property);

std::optional<QString> ReadControlProperty(const QObject* control, ControlProperty property);

// Sets the property; classic line breaks (CR LF, or a lone CR) become line
// feeds. False when the control lacks the property or refuses the value
// (a list without free text and no item of that text).
bool WriteControlProperty(QObject* control, ControlProperty property, const QString& value);

}  // namespace platform
