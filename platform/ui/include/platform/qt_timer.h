#pragma once
// A control's timer: from the installed timer source when there is one (a
// manual clock in tests), otherwise a Qt timer on the calling thread.
#include <memory>

#include "platform/timer.h"

namespace platform {

std::unique_ptr<Timer> MakeTimer();

}  // namespace platform
