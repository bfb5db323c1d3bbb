// The four entry points of the in-process server, the library's only exports.
#include <memory>

#include "bits/bits_object.h"
#include "platform/server.h"

namespace bits {

namespace {

class BitsFactory final : public platform::com::ClassFactory {
 public:
  platform::Object CreateInstance() override { return std::make_shared<BitsObject>(); }
};

const platform::com::ServerIdentity& Identity() {
  static BitsFactory factory;
  static const platform::com::ServerIdentity identity{
      ClassId(),      kProgId,  kThreadingModel,         TypeLibId(), kTypeLibName, kTypeLibVersion,
      kTypeLibLocale, &factory, &BitsObject::LiveObjects};
  return identity;
}

}  // namespace

}  // namespace bits

VK_SERVER_ENTRY_POINTS(bits::Identity)
