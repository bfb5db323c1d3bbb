/*
 * Sets the emergency stop as the emergency action, installs the crash handlers and closes the
 * window when a stop signal arrives.
 */
#include "ui/exit_paths.h"

#include "machine/emergency_stop.h"
#include "platform/exit_signals.h"
#include "platform/stop_signal_notifier.h"
#include "ui/frm_config.h"

namespace ui {

void InstallExitPaths(FrmConfig& window) {
  platform::SetEmergencyAction(&machine::EmergencyStop);
  platform::InstallCrashHandlers();
  platform::WatchStopSignals(&window, [&window](int) { window.close(); });
}

}  // namespace ui
