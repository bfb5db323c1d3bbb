// The four entry points of the control library, its only exports.
#include "platform/server.h"
#include "tumbler/tumbler_class.h"

namespace tumbler {

namespace {

const platform::com::ServerIdentity& Identity() {
  static const platform::com::ServerIdentity identity{
      ClassId(),       kProgId,        kThreadingModel,   TypeLibId(), kTypeLibName,
      kTypeLibVersion, kTypeLibLocale, &TumblerFactory(), &LiveObjects};
  return identity;
}

}  // namespace

}  // namespace tumbler

VK_SERVER_ENTRY_POINTS(tumbler::Identity)
