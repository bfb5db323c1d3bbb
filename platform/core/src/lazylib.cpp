#include "platform/lazylib.h"

#include <dlfcn.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/messagebox.h"
#include "platform/paths.h"

namespace platform {

namespace {

// Never unmapped: a library keeps process-wide state (the port table) that
// outlives any one binding, and exit code of another library may still call
// it. Its handle is still released with the binding.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

std::string LoaderError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

LazyLibrary::LazyLibrary(std::string fileName, const void* nearAddress, std::string consequence)
    : fileName_(std::move(fileName)),
      nearAddress_(nearAddress),
      consequence_(std::move(consequence)) {}

LazyLibrary::~LazyLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool LazyLibrary::Load() {
  std::unique_lock lock(mutex_);
  if (tried_) return handle_ != nullptr;
  tried_ = true;

  std::vector<std::filesystem::path> folders;
  if (fileName_.find('/') == std::string::npos) {
    if (nearAddress_ != nullptr) folders.push_back(LibraryDirOf(nearAddress_));
    folders.push_back(ProgramDir());
    // Where this library lives: what its own run path ($ORIGIN) names. Said
    // here because the loader applies a run path only when the call comes
    // from that library, and a sanitizer's dlopen hook hides the caller.
    folders.push_back(LibraryDirOf(reinterpret_cast<const void*>(&LoaderError)));
  }
  // A copy that is there but does not load says more than "not found" does.
  std::string existingCopyError;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::filesystem::path& folder = folders[i];
    if (folder.empty() ||
        std::find(folders.begin(), folders.begin() + i, folder) != folders.begin() + i) {
      continue;
    }
    const std::filesystem::path candidate = folder / fileName_;
    if (!Exists(candidate)) continue;
    handle_ = dlopen(candidate.c_str(), kOpenFlags);
    if (handle_ != nullptr) {
      loadedFrom_ = candidate;
      return true;
    }
    if (existingCopyError.empty()) existingCopyError = LoaderError();
  }
  handle_ = dlopen(fileName_.c_str(), kOpenFlags);
  if (handle_ != nullptr) {
    loadedFrom_ = fileName_;
    return true;
  }
  lastError_ = existingCopyError.empty() ? LoaderError() : existingCopyError;
  const std::string text =
      "Cannot load the library " + fileName_ + ":\n" + lastError_ + "\n\n" + consequence_;
  Report(lock, text);
  return false;
}

void* LazyLibrary::Symbol(const char* name) {
  if (!Load()) return nullptr;
  std::unique_lock lock(mutex_);
  dlerror();
  void* address = dlsym(handle_, name);
  if (address != nullptr) return address;
  lastError_ = LoaderError();
  const std::string text = "The library " + fileName_ + " has no function " + name + ":\n" +
                           lastError_ + "\n\n" + consequence_;
  Report(lock, text);
  return nullptr;
}

std::string LazyLibrary::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

std::filesystem::path LazyLibrary::loadedFrom() const {
  std::lock_guard lock(mutex_);
  return loadedFrom_;
}

// A modal box pumps events, and a handler run from there may reach this
// library again: show it with the lock released.
void LazyLibrary::Report(std::unique_lock<std::mutex>& lock, const std::string& text) {
  if (reported_) return;
  reported_ = true;
  lock.unlock();
  ShowMessage(text, fileName_, Buttons::Ok, Icon::Critical);
}

}  // namespace platform
