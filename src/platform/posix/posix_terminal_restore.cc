#include "platform/posix/posix_terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "platform/common/frame_composer.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_write_all.h"

namespace rolstat {
namespace {

// Written before the flags that publish them, with the stop and continue
// handlers held off (TerminalHold) or from those handlers themselves.
termios g_saved_modes{};
termios g_raw_modes{};
volatile sig_atomic_t g_input_fd = -1;
volatile sig_atomic_t g_modes_taken = 0;  // g_saved_modes and g_raw_modes hold the modes
volatile sig_atomic_t g_output_fd = -1;
volatile sig_atomic_t g_output_taller = 0;
// Set and taken by the run only, no longer by a handler.
bool g_redraw = false;
bool g_resumed = false;

// Everything below that a handler calls is async-signal-safe: tcgetpgrp,
// getpgrp, tcgetattr, tcsetattr and what WriteAllBefore calls only.

// The terminal on `fd` is this process's to change: its process group is
// the terminal's foreground one, or `fd` is no controlling terminal. A job
// the shell has taken the terminal from leaves the shell's modes alone.
bool Ours(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

termios RawFrom(const termios& modes) {
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  // ISIG stays on: Ctrl+C must still stop the run, Ctrl+Z still suspend it.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Raw mode on the input terminal, its modes as found kept first when they
// are not yet. TCSANOW, not TCSAFLUSH: keys typed before (a line pasted with
// the command, a key meant to cut the countdown short) are kept.
void TakeRawModes(int fd) {
  if (!g_modes_taken) {
    termios found{};
    if (tcgetattr(fd, &found) != 0) return;
    g_saved_modes = found;
    g_raw_modes = RawFrom(found);
    g_modes_taken = 1;
  }
  tcsetattr(fd, TCSANOW, &g_raw_modes);
}

// Raw mode again and a redraw, once the terminal is this process's again;
// false when it is not.
bool TakeTerminalAgain() {
  const int input = g_input_fd;
  const int terminal = input >= 0 ? input : g_output_fd;
  if (terminal < 0) return false;
  const TerminalHold hold(terminal);
  if (!hold.ours()) return false;
  if (input >= 0) TakeRawModes(input);
  g_redraw = true;
  return true;
}

// What a continue asks, at the run's next look: the terminal taken again,
// as after a stop the kernel discarded, whose terminal was given back all
// the same (but nothing was written over meanwhile).
void ActOnContinue() {
  const bool continued = TakeContinued();
  const bool discarded = TakeStopDiscarded();
  if ((continued || discarded) && TakeTerminalAgain() && continued) g_resumed = true;
}

}  // namespace

TerminalHold::TerminalHold(int fd) {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : {SIGTSTP, SIGTTOU, SIGCONT}) sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &before_);
  ours_ = Ours(fd);
}

TerminalHold::~TerminalHold() {
  // A Ctrl+Z that came meanwhile is handled here.
  const int saved_errno = errno;
  sigprocmask(SIG_SETMASK, &before_, nullptr);
  errno = saved_errno;
}

void TakeRawInput(int fd) {
  const TerminalHold hold(fd);
  g_input_fd = fd;
  if (hold.ours()) TakeRawModes(fd);
}

void RestoreInputModes() {
  const int fd = g_input_fd;
  if (fd < 0) return;
  const TerminalHold hold(fd);
  // Forgotten first: a handler running meanwhile no longer touches them.
  g_input_fd = -1;
  // TCSANOW, not TCSAFLUSH: keys typed ahead are the shell's to read.
  if (g_modes_taken && hold.ours()) tcsetattr(fd, TCSANOW, &g_saved_modes);
  g_modes_taken = 0;
}

void RememberOutputInUse(int fd, bool taller) {
  g_output_taller = taller ? 1 : 0;
  g_output_fd = fd;
}
void ForgetOutputInUse() { g_output_fd = -1; }

void GiveTerminalBack(const timespec& deadline) {
  const int output = g_output_fd;
  if (output >= 0 && Ours(output) && WriteAllBefore(output, kTerminalReset, deadline)) {
    WriteAllBefore(output, g_output_taller ? kCursorBelowFrame : kCursorToStopRow, deadline);
  }
  const int input = g_input_fd;
  if (input >= 0 && g_modes_taken && Ours(input)) tcsetattr(input, TCSANOW, &g_saved_modes);
}

bool TakeRedraw() {
  ActOnContinue();
  if (TakeResized()) g_redraw = true;
  if (!g_redraw) return false;
  g_redraw = false;
  return true;
}

bool TakeResumed() {
  ActOnContinue();
  if (!g_resumed) return false;
  g_resumed = false;
  return true;
}

}  // namespace rolstat
