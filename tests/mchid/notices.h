#pragma once
// The window messages a library posts, recorded as they come (from its
// threads), with a wait for the one a test expects.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/window_message.h"

namespace mchid_test {

class PostedMessages {
 public:
  static constexpr std::int32_t kWindow = 7;

  // A poster for a hub: known window kWindow only.
  bool Post(std::int32_t window, std::uint32_t message, std::uintptr_t wParam,
            std::intptr_t lParam) {
    if (window != kWindow) return false;
    {
      const std::lock_guard lock(mutex_);
      messages_.push_back({window, message, wParam, lParam});
    }
    arrived_.notify_all();
    return true;
  }

  // The messages so far, the "does nothing" probes left out.
  std::vector<platform::WindowMessage> Notices() const {
    const std::lock_guard lock(mutex_);
    std::vector<platform::WindowMessage> notices;
    for (const auto& m : messages_) {
      if (m.message != 0) notices.push_back(m);
    }
    return notices;
  }

  // Waits until a notice with this first parameter has come (counting from
  // `from`); its second parameter.
  std::optional<std::intptr_t> WaitFor(
      std::uintptr_t wParam, std::size_t from = 0,
      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    std::optional<std::intptr_t> found;
    arrived_.wait_for(lock, timeout, [&] {
      std::size_t seen = 0;
      for (const auto& m : messages_) {
        if (m.message == 0) continue;
        if (seen++ >= from && m.wParam == wParam) {
          found = m.lParam;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  std::size_t Count() const { return Notices().size(); }

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<platform::WindowMessage> messages_;
};

}  // namespace mchid_test
