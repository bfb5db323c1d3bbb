#pragma once
// How the program ends when it is not the user who closes it: a stop signal
// (SIGINT, SIGTERM, SIGHUP) closes the window, which runs the normal shutdown
// (heating off, drivers disabled, save, USB disconnect); a crash signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGABRT) switches the heating off and disables
// the drivers through the path the machine prepared, then ends the process.
namespace ui {

class FrmConfig;

void InstallExitPaths(FrmConfig& window);

}  // namespace ui
