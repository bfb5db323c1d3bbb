/*
 * Forwards window messages. Calling a procedure yields 0 when it is empty, and the default
 * procedure answers 0 to everything. Posting goes through one process-wide service that can be
 * replaced under a mutex.
 */
#include "platform/window_message.h"

#include <mutex>

namespace platform {

namespace {

std::mutex serviceMutex;
std::shared_ptr<WindowMessageService> installedService;

}  // namespace

std::intptr_t CallWindowProcA(const WindowProc& procedure, WindowHandle window,
                              std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

std::intptr_t DefWindowProcA(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) {
  return 0;
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) {
  // The shared copy keeps the service alive through Post, even if another thread replaces the
  // installed one meanwhile.
  const std::shared_ptr<WindowMessageService> service = GetWindowMessageService();
  return service != nullptr && service->Post({window, message, wParam, lParam});
}

void SetWindowMessageService(std::shared_ptr<WindowMessageService> service) {
  const std::lock_guard lock(serviceMutex);
  installedService = std::move(service);
}

std::shared_ptr<WindowMessageService> GetWindowMessageService() {
  const std::lock_guard lock(serviceMutex);
  return installedService;
}

}  // namespace platform
