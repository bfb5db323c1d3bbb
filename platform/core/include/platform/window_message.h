#pragma once
// Window handles and posted window messages, without a window system: what a
// library that notifies a window (the USB card's, for instance) needs. The
// program installs the service that delivers the messages on the window's
// thread (platform/window_procedure.h); tests may install their own.
//
// Posting is thread-safe and never waits for the delivery.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// 0 is no window. Handles are 32-bit, as the libraries pass them.
using WindowHandle = std::int32_t;

// A window procedure: window, message, first and second parameter; returns
// the message's result.
using WindowProc =
    std::function<std::intptr_t(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)>;

struct WindowMessage {
  WindowHandle window = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

class WindowMessageService {
 public:
  virtual ~WindowMessageService() = default;
  // Queues the message for the window's procedure; false when the window is
  // not known (any more). Called from any thread.
  virtual bool Post(const WindowMessage& message) = 0;
};

// Runs the procedure with the message (how a subclass passes a message on
// to the procedure it replaced); 0 for an empty procedure.
std::intptr_t CallWindowProcA(const WindowProc& procedure, WindowHandle window,
                              std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// The procedure every window starts with: it answers 0 to every message.
std::intptr_t DefWindowProcA(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

// Posts through the installed service; false without one.
bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam);
void SetWindowMessageService(std::shared_ptr<WindowMessageService> service);
std::shared_ptr<WindowMessageService> GetWindowMessageService();

}  // namespace platform
