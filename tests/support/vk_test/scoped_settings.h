#pragma once
// Process-wide settings a test changes for its own scope only: the decimal
// separator and the registration store. Each puts the earlier setting back
// when it ends, so no test leaves its setting to the next.
#include <filesystem>

#include "platform/component.h"
#include "platform/numtext.h"

namespace vk_test {

class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator) { platform::SetDecimalSeparator(separator); }
  ~ScopedDecimalSeparator() { platform::ResetDecimalSeparator(); }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;
};

// Scopes nest: each puts back the store that was in use before it.
class ScopedStorePath {
 public:
  explicit ScopedStorePath(const std::filesystem::path& store)
      : previous_(platform::com::StorePath()) {
    platform::com::SetStorePath(store);
  }
  ~ScopedStorePath() { platform::com::SetStorePath(previous_); }
  ScopedStorePath(const ScopedStorePath&) = delete;
  ScopedStorePath& operator=(const ScopedStorePath&) = delete;

 private:
  std::filesystem::path previous_;
};

#ifdef VK_PROGRAM_DIR
// The store of the program folder, where the build registers VK_DLL.Bits.
inline std::filesystem::path ProgramStore() {
  return std::filesystem::path(VK_PROGRAM_DIR) / "vkregistry.ini";
}
#endif

}  // namespace vk_test
