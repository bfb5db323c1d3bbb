#pragma once
// A registration store of a test's own that knows the utility class of the
// built program folder, so that "VK_DLL.Bits" is created from the built
// library while the test writes nothing into the program folder's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/component.h"

namespace vk_test {

inline constexpr char kUtilityProgId[] = "VK_DLL.Bits";

// Makes `store` the process's store; with `registerUtility` the utility class
// is entered in it first (pointing at the built library).
inline void UseOwnStore(const std::filesystem::path& store, bool registerUtility = true) {
  const std::filesystem::path programStore =
      std::filesystem::path(VK_PROGRAM_DIR) / "vkregistry.ini";
  platform::com::SetStorePath(programStore);
  const std::optional<platform::com::ClassEntry> utility =
      platform::com::FindByProgId(kUtilityProgId);
  platform::com::SetStorePath(store);
  if (!registerUtility) return;
  ASSERT_TRUE(utility.has_value()) << "VK_DLL.Bits is not registered in the program folder";
  platform::com::ClassEntry entry = *utility;
  entry.library =
      std::filesystem::absolute(std::filesystem::path(VK_PROGRAM_DIR) / entry.library.filename());
  std::string why;
  ASSERT_TRUE(platform::com::RegisterClass(entry, &why)) << why;
}

// Puts the program folder's store back.
inline void RestoreProgramStore() {
  platform::com::SetStorePath(std::filesystem::path(VK_PROGRAM_DIR) / "vkregistry.ini");
}

}  // namespace vk_test
