#include "platform/posix/posix_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>

#include "platform/posix/posix_report_stop.h"
#include "platform/posix/posix_terminal_restore.h"
#include "platform/posix/posix_write_all.h"

namespace rolstat {
namespace {

// What a handler may spend giving the terminal back: a terminal that takes
// nothing meanwhile keeps the rest of its bytes, and the process still ends
// or stops.
constexpr int kGiveBackMs = 2000;

// Word the handlers leave for the run.
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_stop_discarded = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_wake = 0;  // for AwaitInput: one of the two came
bool g_installed = false;

// Whether a handler left `word`, which is then cleared.
bool Take(volatile sig_atomic_t& word) {
  if (!word) return false;
  word = 0;
  return true;
}

// The signals whose default action does not end the process: those that
// stop it, and those it ignores (SIGINFO where the host has one apart from
// SIGPWR). Every other signal the host has ends it.
bool EndsTheProcess(int signal_number) {
  switch (signal_number) {
    case SIGKILL:  // cannot be caught, nor SIGSTOP
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
#if defined(SIGINFO) && (!defined(SIGPWR) || SIGINFO != SIGPWR)
      if (signal_number == SIGINFO) return false;
#endif
      return true;
  }
}

// A fault of the program itself, as the system reports it; the same signal
// sent by a process (kill, raise) is a request to end like any other.
bool IsFault(int signal_number, const siginfo_t* info) {
  switch (signal_number) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGTRAP:
    case SIGSYS:
      return info != nullptr && info->si_code > 0;
    default:
      return false;
  }
}

// Everything below that a handler calls is async-signal-safe: sigaction,
// sigprocmask, sigpending, the signal set operations, raise, and what
// WriteReportForStop and GiveTerminalBack call.

struct sigaction ActionOf(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  // Nothing else is handled meanwhile; what comes is handled on return.
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  return action;
}

void SetHandler(int signal_number, void (*handler)(int), int flags) {
  const struct sigaction action = ActionOf(handler, flags);
  sigaction(signal_number, &action, nullptr);
}

// Installs `action` for `signal_number` where it is at its default action;
// false where it is not (ignored, another's handler) or cannot be caught.
bool TakeOver(int signal_number, const struct sigaction& action) {
  struct sigaction found {};
  if (sigaction(signal_number, nullptr, &found) != 0) return false;
  if ((found.sa_flags & SA_SIGINFO) != 0 || found.sa_handler != SIG_DFL) return false;
  return sigaction(signal_number, &action, nullptr) == 0;
}

void OnEndingSignal(int signal_number, siginfo_t* info, void*) {
  if (!IsFault(signal_number, info)) WriteReportForStop();
  GiveTerminalBack(DeadlineIn(kGiveBackMs));
  // Blocked while this runs: the re-raise takes effect on return (and a
  // fault's instruction, run again, meets the default action too).
  SetHandler(signal_number, SIG_DFL, 0);
  raise(signal_number);
}

void OnStop(int) {
  const int saved_errno = errno;
  // What the report holds back is in the file while the process is stopped
  // (and should it be killed then).
  WriteReportForStop();
  GiveTerminalBack(DeadlineIn(kGiveBackMs));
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
  // the run takes the terminal back as after a continue.
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) != 1) {
    g_stop_discarded = 1;
    g_wake = 1;
  }
  errno = saved_errno;
}

void OnContinue(int) {
  g_continued = 1;
  g_wake = 1;
}

void OnResize(int) {
  g_resized = 1;
  g_wake = 1;
}

}  // namespace

void InstallSignalHandlers() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction ending {};
  ending.sa_sigaction = OnEndingSignal;
  sigfillset(&ending.sa_mask);
  ending.sa_flags = SA_SIGINFO;
  // Every signal the host has, by number: a signal it cannot catch, or that
  // its C library keeps for itself, refuses the handler.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (EndsTheProcess(signal_number)) TakeOver(signal_number, ending);
  }
  // A shell without job control may start programs with SIGTSTP ignored.
  // SA_RESTART: a call cut short by these goes on by itself, while the one
  // wait (a poll, which never restarts) wakes.
  if (TakeOver(SIGTSTP, ActionOf(OnStop, SA_RESTART))) {
    TakeOver(SIGCONT, ActionOf(OnContinue, SA_RESTART));
  }
  TakeOver(SIGWINCH, ActionOf(OnResize, SA_RESTART));
}

Awoken AwaitInput(int fd, int wait_ms) {
  sigset_t asking;
  sigemptyset(&asking);
  sigaddset(&asking, SIGCONT);
  sigaddset(&asking, SIGWINCH);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &asking, &before);
  Awoken awoken = Awoken::kSignal;
  if (!g_wake) {
    timespec limit{wait_ms / 1000, static_cast<long>(wait_ms % 1000) * 1000000};
    pollfd entry{fd, POLLIN, 0};
    const int ready = ppoll(&entry, 1, wait_ms < 0 ? nullptr : &limit, &before);
    if (ready > 0) {
      awoken = Awoken::kInput;
    } else if (ready == 0) {
      awoken = Awoken::kTimeout;
    } else if (errno != EINTR) {
      awoken = Awoken::kFailed;
    }
  }
  if (awoken == Awoken::kSignal) g_wake = 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return awoken;
}

bool TakeContinued() { return Take(g_continued); }
bool TakeStopDiscarded() { return Take(g_stop_discarded); }
bool TakeResized() { return Take(g_resized); }

}  // namespace rolstat
