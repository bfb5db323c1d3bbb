#pragma once
// Translation of one window from a language file: its title from key
// "Caption" of the section named after the window, then each control of its
// table, in window order, for Caption, Text and ToolTipText, from the key
// <name>_<property>, followed by _<index> for an element of a control array.
// A key that is missing or empty, and a property that is empty on the
// control, leave the control as it is. Values are read and unescaped by the
// utility object's members "INIProfileRead" and "StringUnEscape". A file
// the profile reader refuses (too large, not a regular file) is left alone.
#include <QWidget>
#include <filesystem>
#include <string>

#include "platform/control_properties.h"
#include "platform/control_table.h"
#include "platform/dispatch.h"

namespace lang {

// A window as translation sees it: the window (its object name names its
// section) and its controls.
struct Form {
  QWidget* window = nullptr;
  const platform::ControlTable* controls = nullptr;
};

// The key of one property of one control, e.g. "IM_LANGUAGE_Caption_0".
std::string KeyOf(const platform::ControlEntry& entry, platform::ControlProperty property);

// Applies the file to the window. Does nothing when the file name is empty;
// a failure on one property (a control without it, a failed read) skips that
// property only.
void TranslateForm(const Form& form, const std::filesystem::path& fichierLangue,
                   platform::Dispatch* bits);

}  // namespace lang
