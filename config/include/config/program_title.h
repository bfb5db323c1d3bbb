#pragma once
// The title of the program's own message boxes.
namespace config {
inline constexpr const char* kProgramTitle = "VKSETUP";
}  // namespace config
