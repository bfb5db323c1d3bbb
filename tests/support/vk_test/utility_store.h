#pragma once
// Classes of the built program folder entered in a test's own registration
// store, so that "VK_DLL.Bits" or "NUMBOX.UserControl1" is created from the
// built library while the test writes nothing into the program folder's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/component.h"
#include "vk_test/scoped_settings.h"

namespace vk_test {

inline constexpr char kUtilityProgId[] = "VK_DLL.Bits";
inline constexpr char kNumericFieldProgId[] = "NUMBOX.UserControl1";

// Enters the class into the store in use (a ScopedStorePath of the test's
// own), pointing at the built library.
inline void RegisterBuiltClass(const char* progId) {
  std::optional<platform::com::ClassEntry> registered;
  {
    const ScopedStorePath program(ProgramStore());
    registered = platform::com::FindByProgId(progId);
  }
  ASSERT_TRUE(registered.has_value()) << progId << " is not registered in the program folder";
  platform::com::ClassEntry entry = *registered;
  entry.library =
      std::filesystem::absolute(std::filesystem::path(VK_PROGRAM_DIR) / entry.library.filename());
  std::string why;
  ASSERT_TRUE(platform::com::RegisterClass(entry, &why)) << why;
}

inline void RegisterBuiltUtility() { RegisterBuiltClass(kUtilityProgId); }

}  // namespace vk_test
