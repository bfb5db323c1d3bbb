/*
 * Forwards each EventPump call straight to the matching platform pending-input function and keeps
 * no state of its own.
 */
#include "machine/platform_event_pump.h"

#include "platform/pending_input.h"

namespace machine {

std::uint32_t PlatformEventPump::Messages_En_Attente() { return platform::Messages_En_Attente(); }

void PlatformEventPump::DoEvents() { platform::DoEvents(); }

std::int64_t PlatformEventPump::NextCheckDue() { return platform::NextPendingInputPoll(); }

}  // namespace machine
