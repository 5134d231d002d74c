#include "platform/posix/posix_terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "platform/common/frame_composer.h"
#include "platform/posix/posix_report_stop.h"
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
volatile sig_atomic_t g_exit_handlers_installed = 0;
volatile sig_atomic_t g_stop_handlers_installed = 0;
volatile sig_atomic_t g_redraw = 0;
volatile sig_atomic_t g_resumed = 0;

// Everything below that a handler calls is async-signal-safe: write, poll,
// tcgetpgrp, getpgrp, tcgetattr, tcsetattr, sigaction, sigprocmask,
// sigpending, the signal set operations and raise only.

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

// Colours, autowrap and the cursor as a shell expects them, the cursor
// below the frame, and the input modes as they were found.
void GiveTerminalBack() {
  const int output = g_output_fd;
  if (output >= 0 && Ours(output)) {
    WriteAll(output, kTerminalReset);
    WriteAll(output, g_output_taller ? kCursorBelowFrame : kCursorToStopRow);
  }
  const int input = g_input_fd;
  if (input >= 0 && g_modes_taken && Ours(input)) tcsetattr(input, TCSANOW, &g_saved_modes);
}

void SetHandler(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  // Nothing else is handled meanwhile; what comes is handled on return.
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void OnExitSignal(int signal_number) {
  WriteReportForStop();
  GiveTerminalBack();
  // Blocked while this runs: the re-raise takes effect on return.
  SetHandler(signal_number, SIG_DFL, 0);
  raise(signal_number);
}

// Raw mode again and a redraw, once the terminal is this process's again;
// false when it is not. Continued in the background (bg), the terminal
// stays the shell's until the job is brought back, which continues it
// again.
bool TakeTerminalAgain() {
  const int input = g_input_fd;
  const int terminal = input >= 0 ? input : g_output_fd;
  if (terminal < 0 || !Ours(terminal)) return false;
  if (input >= 0) TakeRawModes(input);
  g_redraw = 1;
  return true;
}

void OnStop(int) {
  const int saved_errno = errno;
  // What the report holds back is in the file while the process is stopped
  // (and should it be killed then).
  WriteReportForStop();
  GiveTerminalBack();
  // Stopped by the default action, as without this handler: a process group
  // the kernel counts as orphaned is then not stopped, where SIGSTOP would
  // stop it with nobody left to continue it.
  SetHandler(SIGTSTP, SIG_DFL, 0);
  raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // The process stops here and goes on from here once continued; SIGCONT,
  // blocked meanwhile, is then pending, and its handler runs when this one
  // returns.
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  SetHandler(SIGTSTP, OnStop, SA_RESTART);
  // Not stopped (an orphaned process group): nothing will continue it, and
  // the terminal is taken back here. Nothing was written over meanwhile.
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) != 1) TakeTerminalAgain();
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  if (TakeTerminalAgain()) g_resumed = 1;
  errno = saved_errno;
}

void OnResize(int) { g_redraw = 1; }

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

void InstallExitSignalHandlers() {
  if (g_exit_handlers_installed) return;
  g_exit_handlers_installed = 1;
  // SIGABRT: abort(), std::terminate among its callers.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    SetHandler(signal_number, OnExitSignal, 0);
  }
}

void InstallStopHandlers() {
  if (g_stop_handlers_installed) return;
  g_stop_handlers_installed = 1;
  // A shell without job control may start programs with SIGTSTP ignored.
  struct sigaction before {};
  if (sigaction(SIGTSTP, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  // No SA_RESTART: a key wait wakes up, so the redraw need not wait for a key.
  SetHandler(SIGCONT, OnContinue, 0);
  SetHandler(SIGTSTP, OnStop, SA_RESTART);
}

void InstallResizeHandler() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key wait wakes up, so the redraw need not wait for a key.
  sigaction(SIGWINCH, &action, nullptr);
}

bool TakeRedraw() {
  if (!g_redraw) return false;
  g_redraw = 0;
  return true;
}

bool TakeResumed() {
  if (!g_resumed) return false;
  g_resumed = 0;
  return true;
}

}  // namespace rolstat
