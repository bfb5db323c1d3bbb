#pragma once
// The simulated USB card (VK_HID=sim) with its files in a folder of the
// test's own, for the scope.
#include <stdlib.h>

#include <filesystem>

namespace vk_test {

class ScopedSimulatedCard {
 public:
  explicit ScopedSimulatedCard(const std::filesystem::path& folder) {
    ::setenv("VK_HID", "sim", 1);
    ::setenv("VK_SIMHID_DIR", folder.c_str(), 1);
  }
  ~ScopedSimulatedCard() {
    ::unsetenv("VK_HID");
    ::unsetenv("VK_SIMHID_DIR");
  }
  ScopedSimulatedCard(const ScopedSimulatedCard&) = delete;
  ScopedSimulatedCard& operator=(const ScopedSimulatedCard&) = delete;
};

}  // namespace vk_test
