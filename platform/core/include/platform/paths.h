#pragma once
// File names the system always found whatever their letter case
// (lang\Francais.lng and Lang\FRANCAIS.LNG are one file), and the folders
// the program and its libraries live in.
#include <filesystem>

namespace platform {

// The existing path whose components match the given ones without regard to
// case (exact matches first); the path unchanged when nothing matches.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& path);

// Folder of the running program (from /proc/self/exe).
std::filesystem::path ProgramDir();
// The shared library that holds the given address (dladdr), and its folder;
// empty when the address is in no loaded file.
std::filesystem::path LibraryPathOf(const void* addressInLibrary);
std::filesystem::path LibraryDirOf(const void* addressInLibrary);

// Folder of a simulated device's files (port, USB card): $<variable> when
// set, else the simulated port's folder: $VK_SIMPORT_DIR, else
// $XDG_RUNTIME_DIR/vksetup, else /tmp/vksetup-<uid>. Not created.
std::filesystem::path SimulatedDeviceDir(const char* variable);

}  // namespace platform
