#pragma once
// Window handles for Qt windows, the window procedure each of them carries,
// and the delivery of posted window messages (platform/window_message.h) on
// the GUI thread: the stand-ins of subclassing a window with
// SetWindowLongA(window, -4, procedure) and passing messages on with
// CallWindowProcA.
//
// A window's first procedure is DefWindowProcA. A posted message reaches the procedure the window
// has when the message is delivered, from the event loop or any event pump (the busy loops'
// pending-input check included); messages for a window that is gone are dropped. Handles are never
// reused within a run.
#include <QWidget>
#include <cstdint>

#include "platform/window_message.h"

namespace platform {

// The slot of the window procedure.
inline constexpr int GWL_WNDPROC = -4;

// The window's handle, given at the first call (which also installs the
// delivery service). 0 for no window.
WindowHandle HandleOf(QWidget* window);
// The window of a handle; nullptr when unknown or gone.
QWidget* WindowOf(WindowHandle handle);

// Puts the procedure in the slot and returns the one it replaces (pass
// messages on to it with CallWindowProcA). Only slot GWL_WNDPROC exists: for
// another slot, an unknown window or an empty procedure nothing changes and
// the result is empty.
WindowProc SetWindowLongA(WindowHandle window, int index, WindowProc procedure);

}  // namespace platform
