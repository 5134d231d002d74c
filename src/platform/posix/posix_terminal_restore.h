#pragma once
// What must be given back to the terminal on every way out (normal end,
// exception, Ctrl+C, SIGTERM, SIGHUP), kept where a signal handler can reach
// it. This is the program's one piece of process-wide state: a signal
// handler has nowhere else to look.

#include <termios.h>

namespace rolstat {

// The input modes of `fd` as they were before raw mode went on.
void RememberInputModes(int fd, const termios& modes);
// Puts the remembered input modes back; does nothing when none are held.
// Input typed meanwhile stays for whoever reads next.
void RestoreInputModes();

// Control sequences went to `fd`: on a signal, colours, autowrap and the
// cursor are reset there.
void RememberOutputInUse(int fd);
// The output was left tidy by a normal end.
void ForgetOutputInUse();

// SIGINT, SIGTERM, SIGHUP and SIGQUIT restore the terminal and then end the
// process as the signal would have. Installed once; later calls do nothing.
void InstallExitSignalHandlers();

// SIGWINCH only raises a flag; TakeResize reports and clears it.
void InstallResizeHandler();
bool TakeResize();

}  // namespace rolstat
