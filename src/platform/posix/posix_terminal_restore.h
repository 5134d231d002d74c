#pragma once
// What must be given back to the terminal on every way out (normal end,
// exception, Ctrl+C, SIGTERM, SIGHUP) and while the process is stopped
// (Ctrl+Z), kept where a signal handler can reach it. With the open report
// (posix_report_stop.h) this is the program's only process-wide state: a
// signal handler has nowhere else to look.

#include <termios.h>

namespace rolstat {

// The input modes of `fd` as they were before raw mode went on (`before`),
// and the raw modes, which a continued process takes again.
void RememberInputModes(int fd, const termios& before, const termios& raw);
// Puts the remembered input modes back and forgets them; does nothing when
// none are held. Input typed meanwhile stays for whoever reads next.
void RestoreInputModes();

// Control sequences went to `fd`: on a signal, colours, autowrap and the
// cursor are reset there, the cursor put at the start of the row below the
// frame when the terminal is `taller` than the screen, else of row 24.
void RememberOutputInUse(int fd, bool taller);
// The output was left tidy by a normal end.
void ForgetOutputInUse();

// SIGINT, SIGTERM, SIGHUP and SIGQUIT write out the report's held-back
// bytes, restore the terminal and then end the process as the signal would
// have. Installed once; later calls do nothing.
void InstallExitSignalHandlers();

// SIGTSTP (Ctrl+Z) writes out the report's held-back bytes, gives the
// terminal back and stops the process as the signal's default action would;
// SIGCONT takes raw mode again and asks for
// a redraw (TakeRedraw), as does a stop the kernel discards (an orphaned
// process group). For a process that took the terminal over (raw mode or
// drawing) or holds the report open; installed once, and not where SIGTSTP
// is ignored.
void InstallStopHandlers();

// SIGWINCH only asks for a redraw.
void InstallResizeHandler();
// True once after the terminal was resized or the process was continued on
// it: the whole screen must be drawn again, at the size it has now.
bool TakeRedraw();

}  // namespace rolstat
