/*
 * Builds the four entry points of an in-process server from a single ServerIdentity. Registration
 * points the class and its type library at the shared library that contains self, and
 * unregistration removes both. The class factory is handed out only for the identity's own class
 * id, and unloading is allowed while no objects are live.
 */
#include "platform/server.h"

#include "platform/paths.h"

namespace platform::com {

std::int32_t RegisterServer(const ServerIdentity& identity, const void* self) {
  const std::filesystem::path library = LibraryPathOf(self);
  if (library.empty()) return kRegistrationFailed;
  // The type library is registered only after the class succeeds; a failed type library leaves the
  // class registered.
  const bool ok =
      RegisterClass({identity.clsid, identity.progId, library, identity.threadingModel}) &&
      RegisterTypeLib({identity.libid, identity.typeLibName, identity.typeLibVersion,
                       identity.typeLibLocale, library});
  return ok ? kOk : kRegistrationFailed;
}

std::int32_t UnregisterServer(const ServerIdentity& identity) {
  const bool ok = UnregisterClass(identity.clsid) && UnregisterTypeLib(identity.libid);
  return ok ? kOk : kRegistrationFailed;
}

std::int32_t GetClassObject(const ServerIdentity& identity, const Guid* clsid,
                            ClassFactory** factory) {
  // With a null out-pointer there is nothing to clear.
  if (factory == nullptr) return kClassNotAvailable;
  *factory = nullptr;
  if (clsid == nullptr || *clsid != identity.clsid || identity.factory == nullptr) {
    return kClassNotAvailable;
  }
  *factory = identity.factory;
  return kOk;
}

std::int32_t CanUnloadNow(const ServerIdentity& identity) {
  // Without a counter of live objects, the server is always reported as unloadable.
  const bool idle = identity.liveObjects == nullptr || identity.liveObjects() == 0;
  return idle ? kOk : kFalse;
}

}  // namespace platform::com
