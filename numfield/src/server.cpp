// The four entry points of the control library, its only exports.
#include "platform/server.h"
#include "numfield/numfield_class.h"

namespace numfield {

namespace {

const platform::com::ServerIdentity& Identity() {
  static const platform::com::ServerIdentity identity{
      ClassId(),       kProgId,        kThreadingModel,        TypeLibId(), kTypeLibName,
      kTypeLibVersion, kTypeLibLocale, &UserControl1Factory(), &LiveObjects};
  return identity;
}

}  // namespace

}  // namespace numfield

VK_SERVER_ENTRY_POINTS(numfield::Identity)
