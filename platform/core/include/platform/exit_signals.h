#pragma once
// The ways a process is ended from outside, and its last words.
//
// Stop signals (SIGINT, SIGTERM, SIGHUP) ask the program to end as the user
// would: the handler only writes the signal number into a pipe, which the
// program watches from its event loop and answers with its normal shutdown.
// A second stop signal means that the shutdown does not get through: the
// emergency action runs and the signal ends the process.
//
// Crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGABRT) run the emergency action
// and then let the signal end the process as it would have (core dump
// included). They run on a stack of their own, so a stack overflow still
// gets its last words.
//
// The emergency action runs at most once per process, inside a signal
// handler: it must be async-signal-safe (plain stores and system calls on
// what was prepared beforehand; no locks, no allocation).
namespace platform {

using EmergencyAction = void (*)();

void SetEmergencyAction(EmergencyAction action);
// Runs the action unless it already ran. Async-signal-safe.
void RunEmergencyAction();

// Idempotent.
void InstallCrashHandlers();
// The read end of the pipe that gets one byte (the signal number) per stop
// signal; the same descriptor at every call. -1 when no pipe can be made.
int InstallStopHandlers();

}  // namespace platform
