#pragma once
// The program folder's port library on a simulated port of the test's own.
// The library keeps its choice of port for the whole process: it is reset on
// entry and exit, so the environment set here decides at the next access.
#include <stdlib.h>

#include <filesystem>

#include "platform/lazylib.h"

#ifndef VK_PROGRAM_DIR
#error "the port library is found through VK_PROGRAM_DIR"
#endif

namespace vk_test {

inline constexpr const char* kPortLibrary = VK_PROGRAM_DIR "/libinput32.so";

// Forgets the port the library chose; false when the library is missing.
inline bool ResetPortLibrary() {
  static platform::LazyLibrary library(kPortLibrary);
  auto* reset = reinterpret_cast<void (*)()>(library.Symbol("Input32_Reset"));
  if (reset == nullptr) return false;
  reset();
  return true;
}

// VK_PORT=sim with its files in `folder` for the scope.
class ScopedSimulatedPort {
 public:
  explicit ScopedSimulatedPort(const std::filesystem::path& folder) {
    ::setenv("VK_PORT", "sim", 1);
    ::setenv("VK_SIMPORT_DIR", folder.c_str(), 1);
    ready_ = ResetPortLibrary();
  }
  ~ScopedSimulatedPort() {
    ResetPortLibrary();
    ::unsetenv("VK_PORT");
    ::unsetenv("VK_SIMPORT_DIR");
  }
  ScopedSimulatedPort(const ScopedSimulatedPort&) = delete;
  ScopedSimulatedPort& operator=(const ScopedSimulatedPort&) = delete;

  // False when the port library could not be reached.
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace vk_test
