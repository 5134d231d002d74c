#pragma once
// What must be given back to the terminal on every way out (normal end,
// exception, Ctrl+C, SIGTERM, SIGHUP, an abort) and while the process is
// stopped (Ctrl+Z), kept where a signal handler can reach it. With the open
// report (posix_report_stop.h) this is the program's only process-wide
// state: a signal handler has nowhere else to look.
//
// A job the shell runs in the background (bg) leaves the terminal to the
// shell: nothing is drawn there and no mode changed while the program's
// process group is not the terminal's foreground group.

#include <signal.h>

namespace rolstat {

// Held around each change of a terminal (a frame, its modes, the end):
// Ctrl+Z (SIGTSTP) and the handling of a continue wait until it is
// released, so the job cannot be moved to the background between the look
// at the terminal's foreground group and the change; nor does SIGTTOU ever
// stop the change. Holds nest.
class TerminalHold {
 public:
  explicit TerminalHold(int fd);
  ~TerminalHold();
  TerminalHold(const TerminalHold&) = delete;
  TerminalHold& operator=(const TerminalHold&) = delete;

  // The terminal on `fd` is this process's to change: its process group is
  // the terminal's foreground group, or `fd` is no controlling terminal (a
  // pipe, a file).
  bool ours() const { return ours_; }

 private:
  sigset_t before_{};
  bool ours_ = false;
};

// Raw input on the terminal `fd` (echo and line editing off, Ctrl+C and
// Ctrl+Z still signals), its modes as found kept for RestoreInputModes. A
// job started in the background takes it only when it is brought to the
// foreground (a continue that finds the terminal its own).
void TakeRawInput(int fd);
// Puts the input modes back as they were found and forgets them; does
// nothing when none are held, or when the terminal is not the process's
// (the shell's own modes are left alone). Input typed meanwhile stays for
// whoever reads next.
void RestoreInputModes();

// Control sequences went to `fd`: on a signal, colours, autowrap and the
// cursor are reset there, the cursor put at the start of the row below the
// frame when the terminal is `taller` than the screen, else of row 24.
void RememberOutputInUse(int fd, bool taller);
// The output was left tidy by a normal end.
void ForgetOutputInUse();

// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGABRT (an abort) write out the
// report's held-back bytes, restore the terminal and then end the process
// as the signal would have. Installed once; later calls do nothing.
void InstallExitSignalHandlers();

// SIGTSTP (Ctrl+Z) writes out the report's held-back bytes, gives the
// terminal back and stops the process as the signal's default action would;
// SIGCONT, once the terminal is the process's again (fg, not bg), takes raw
// mode again and asks for a redraw (TakeRedraw, TakeResumed), as does a
// stop the kernel discards (an orphaned process group). For a process that
// takes the terminal over (raw mode or drawing) or holds the report open;
// installed once, and not where SIGTSTP is ignored.
void InstallStopHandlers();

// SIGWINCH only asks for a redraw.
void InstallResizeHandler();
// True once after the terminal was resized or the process was continued on
// it: the whole screen must be drawn again, at the size it has now.
bool TakeRedraw();
// True once after the process was continued in the foreground: whatever it
// had written on the terminal's lines may have scrolled away or been
// written over by the shell meanwhile.
bool TakeResumed();

}  // namespace rolstat
