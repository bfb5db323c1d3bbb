#pragma once
// Key filters on line edits, as the classic KeyPress event had them: every
// typed character goes to a verdict function first, which returns the
// character code to deliver, another code to deliver instead, or 0 to
// swallow the key. Backspace counts as the character 8. Keys without a
// character, shortcuts (with Ctrl, Alt or Meta: the clipboard ones among
// them) and control keys other than Backspace (Tab, Return, Escape, Delete)
// reach the box untouched; a key that types several characters at once is
// swallowed. Text pasted or dropped into the box is not filtered.
#include <functional>

class QLineEdit;

namespace platform {

using KeyVerdict = std::function<int(int keyAscii)>;

// The filter lives as long as the line edit.
void InstallKeyFilter(QLineEdit* edit, KeyVerdict verdict);

}  // namespace platform
