#pragma once
// The program's event pump: the platform's pending-input check over the Qt
// event loop. The motion itself only knows the EventPump interface.
#include "machine/window.h"

namespace machine {

class PlatformEventPump : public EventPump {
 public:
  std::uint32_t Messages_En_Attente() override;
  void DoEvents() override;
  std::int64_t NextCheckDue() override;
};

}  // namespace machine
