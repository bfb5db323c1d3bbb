#pragma once
// The four entry points of an in-process server library, written once: a
// library describes its class and type library in a ServerIdentity and
// expands VK_SERVER_ENTRY_POINTS with a function returning it. Those four
// are then its only exports.
#include <cstdint>
#include <string>

#include "platform/component.h"

namespace platform::com {

struct ServerIdentity {
  Guid clsid;
  std::string progId;
  std::string threadingModel;  // "Apartment"
  Guid libid;
  std::string typeLibName;
  std::string typeLibVersion;
  std::string typeLibLocale;  // "409"
  ClassFactory* factory = nullptr;
  int (*liveObjects)() = nullptr;  // objects of the library still alive
};

// Failure code of the registration entry points (SELFREG_E_CLASS).
inline constexpr std::int32_t kRegistrationFailed = static_cast<std::int32_t>(0x80040200);

// `self` is any address inside the server library; its file is registered.
std::int32_t RegisterServer(const ServerIdentity& identity, const void* self);
std::int32_t UnregisterServer(const ServerIdentity& identity);
std::int32_t GetClassObject(const ServerIdentity& identity, const Guid* clsid,
                            ClassFactory** factory);
std::int32_t CanUnloadNow(const ServerIdentity& identity);

}  // namespace platform::com

#define VK_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

#define VK_SERVER_ENTRY_POINTS(identity)                                                          \
  VK_SERVER_EXPORT std::int32_t DllRegisterServer() {                                             \
    return ::platform::com::RegisterServer(identity(), reinterpret_cast<const void*>(&identity)); \
  }                                                                                               \
  VK_SERVER_EXPORT std::int32_t DllUnregisterServer() {                                           \
    return ::platform::com::UnregisterServer(identity());                                         \
  }                                                                                               \
  VK_SERVER_EXPORT std::int32_t DllGetClassObject(const ::platform::com::Guid* clsid,             \
                                                  ::platform::com::ClassFactory** factory) {      \
    return ::platform::com::GetClassObject(identity(), clsid, factory);                           \
  }                                                                                               \
  VK_SERVER_EXPORT std::int32_t DllCanUnloadNow() {                                               \
    return ::platform::com::CanUnloadNow(identity());                                             \
  }
