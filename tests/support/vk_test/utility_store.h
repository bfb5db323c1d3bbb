#pragma once
// The utility class of the built program folder entered in a test's own
// registration store, so that "VK_DLL.Bits" is created from the built
// library while the test writes nothing into the program folder's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/component.h"
#include "vk_test/scoped_settings.h"

namespace vk_test {

inline constexpr char kUtilityProgId[] = "VK_DLL.Bits";

// Enters the utility class into the store in use (a ScopedStorePath of the
// test's own), pointing at the built library.
inline void RegisterBuiltUtility() {
  std::optional<platform::com::ClassEntry> utility;
  {
    const ScopedStorePath program(ProgramStore());
    utility = platform::com::FindByProgId(kUtilityProgId);
  }
  ASSERT_TRUE(utility.has_value()) << kUtilityProgId << " is not registered in the program folder";
  platform::com::ClassEntry entry = *utility;
  entry.library =
      std::filesystem::absolute(std::filesystem::path(VK_PROGRAM_DIR) / entry.library.filename());
  std::string why;
  ASSERT_TRUE(platform::com::RegisterClass(entry, &why)) << why;
}

}  // namespace vk_test
