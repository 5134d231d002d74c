#include "platform/posix/posix_terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace rolstat {
namespace {

// Written only outside signal handlers, before the flags that publish them.
termios g_saved_modes{};
volatile sig_atomic_t g_input_fd = -1;
volatile sig_atomic_t g_output_fd = -1;
volatile sig_atomic_t g_exit_handlers_installed = 0;
volatile sig_atomic_t g_resized = 0;

constexpr char kOutputReset[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[24;1H";

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

// Async-signal-safe: tcsetattr, write, sigaction and raise only.
void OnExitSignal(int signal_number) {
  const int output = g_output_fd;
  if (output >= 0) WriteAll(output, kOutputReset, sizeof kOutputReset - 1);
  RestoreInputModes();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

void OnResize(int) { g_resized = 1; }

}  // namespace

void RememberInputModes(int fd, const termios& modes) {
  g_saved_modes = modes;
  g_input_fd = fd;
}

void RestoreInputModes() {
  const int fd = g_input_fd;
  if (fd < 0) return;
  // TCSANOW, not TCSAFLUSH: keys typed ahead are the shell's to read.
  tcsetattr(fd, TCSANOW, &g_saved_modes);
  g_input_fd = -1;
}

void RememberOutputInUse(int fd) { g_output_fd = fd; }
void ForgetOutputInUse() { g_output_fd = -1; }

void InstallExitSignalHandlers() {
  if (g_exit_handlers_installed) return;
  g_exit_handlers_installed = 1;
  struct sigaction action {};
  action.sa_handler = OnExitSignal;
  // Nothing else is handled while restoring; the re-raise takes effect on return.
  sigfillset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

void InstallResizeHandler() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key wait wakes up, so the redraw need not wait for a key.
  sigaction(SIGWINCH, &action, nullptr);
}

bool TakeResize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

}  // namespace rolstat
