#pragma once
// What must be given back to the terminal on every way out (normal end,
// exception, every signal that ends the process) and while the process is
// stopped (Ctrl+Z), kept where a signal handler can reach it. With the open
// report (posix_report_stop.h) and the word the signals leave for the run
// (posix_signals.cc) this is the program's only process-wide state: a
// signal handler has nowhere else to look.
//
// A job the shell runs in the background (bg) leaves the terminal to the
// shell: nothing is drawn there and no mode changed while the program's
// process group is not the terminal's foreground group.

#include <signal.h>
#include <time.h>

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

// For the signal handlers (posix_signals.h): colours, autowrap and the
// cursor as a shell expects them, the cursor below the frame, and the input
// modes as they were found, where the terminal is the process's. Nothing
// waits past `deadline`: bytes the terminal does not take by then are
// given up, and the modes change at once (TCSANOW), never after the output
// has drained. Async-signal-safe.
void GiveTerminalBack(const timespec& deadline);

// True once after the terminal was resized or the process was continued on
// it: the whole screen must be drawn again, at the size it has now. A
// continue that finds the terminal the process's takes raw mode again here
// first; continued in the background (bg), the terminal stays the shell's
// until the job is brought back, which continues it again.
bool TakeRedraw();
// True once after the process was continued in the foreground: whatever it
// had written on the terminal's lines may have scrolled away or been
// written over by the shell meanwhile.
bool TakeResumed();

}  // namespace rolstat
