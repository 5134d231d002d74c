#include "platform/posix/posix_terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "platform/common/frame_composer.h"
#include "platform/posix/posix_report_stop.h"

namespace rolstat {
namespace {

// Written only outside signal handlers, before the flags that publish them.
termios g_saved_modes{};
termios g_raw_modes{};
volatile sig_atomic_t g_input_fd = -1;
volatile sig_atomic_t g_output_fd = -1;
volatile sig_atomic_t g_output_taller = 0;
volatile sig_atomic_t g_exit_handlers_installed = 0;
volatile sig_atomic_t g_stop_handlers_installed = 0;
volatile sig_atomic_t g_redraw = 0;

// Everything below that a handler calls is async-signal-safe: write,
// tcgetpgrp, getpgrp, tcsetattr, sigaction, sigprocmask, sigpending, the
// signal set operations and raise only.

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// The terminal on `fd` is this process's to change: its process group is
// the terminal's foreground one, or `fd` is no controlling terminal. A job
// the shell has taken the terminal from leaves the shell's modes alone.
bool Ours(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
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
  if (input >= 0 && Ours(input)) tcsetattr(input, TCSANOW, &g_saved_modes);
}

void SetHandler(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  // Nothing else is handled meanwhile; what comes is handled on return.
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

// Async-signal-safe throughout: atomics, tcgetpgrp, tcsetattr, write,
// sigaction, sigprocmask, sigpending and raise only.
void OnExitSignal(int signal_number) {
  WriteReportForStop();
  GiveTerminalBack();
  // Blocked while this runs: the re-raise takes effect on return.
  SetHandler(signal_number, SIG_DFL, 0);
  raise(signal_number);
}

// Raw mode again and a redraw, once the terminal is this process's again.
// Continued in the background (bg), the terminal stays the shell's until the
// job is brought back, which continues it again.
void TakeTerminalAgain() {
  const int input = g_input_fd;
  const int terminal = input >= 0 ? input : g_output_fd;
  if (terminal < 0 || !Ours(terminal)) return;
  if (input >= 0) tcsetattr(input, TCSANOW, &g_raw_modes);
  g_redraw = 1;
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
  // the terminal is taken back here.
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) != 1) TakeTerminalAgain();
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  TakeTerminalAgain();
  errno = saved_errno;
}

void OnResize(int) { g_redraw = 1; }

}  // namespace

void RememberInputModes(int fd, const termios& before, const termios& raw) {
  g_saved_modes = before;
  g_raw_modes = raw;
  g_input_fd = fd;
}

void RestoreInputModes() {
  const int fd = g_input_fd;
  if (fd < 0) return;
  // Forgotten first: a handler running meanwhile no longer touches them.
  g_input_fd = -1;
  // TCSANOW, not TCSAFLUSH: keys typed ahead are the shell's to read.
  tcsetattr(fd, TCSANOW, &g_saved_modes);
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

}  // namespace rolstat
