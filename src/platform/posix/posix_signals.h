#pragma once
// The process's signal handling, installed once at start, before anything
// is written, whatever the run then does (posix_host.h).
//
// Every signal whose default action ends the process ends it as it would
// have, once what must happen first is done: what the report holds back is
// written out and the terminal given back. A signal that reports a fault of
// the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS sent
// by the system, not by another process) only gives the terminal back: the
// memory that holds the report's bytes can no longer be trusted. Ctrl+Z
// (SIGTSTP) does the same before the process stops.
//
// A continue (SIGCONT) and a resize (SIGWINCH) only leave word for the run,
// which acts on it at its next step (posix_terminal_restore.h, TakeRedraw)
// or when its one wait for input (AwaitInput) wakes.
//
// A signal found ignored (nohup, a background job, SIGPIPE and SIGXFSZ,
// which posix_write_signals.h ignores) stays ignored, and one that already
// has a handler (a sanitizer's runtime) keeps it. Handlers never wait
// without a bound: a terminal that takes nothing is given a short time.

namespace rolstat {

void InstallSignalHandlers();

// The run's one wait for input on `fd`, up to `wait_ms` (-1: no limit). A
// continue or a resize that came since the last wait, or comes during it,
// ends it (kSignal), so that the screen can be drawn anew while a key is
// awaited: those signals are let in only during the wait, none slips in
// between the look and the wait.
enum class Awoken { kInput, kSignal, kTimeout, kFailed };
Awoken AwaitInput(int fd, int wait_ms);

// True once after a continue (SIGCONT), a stop the kernel discarded (an
// orphaned process group: the process went on at once), and a resize.
bool TakeContinued();
bool TakeStopDiscarded();
bool TakeResized();

}  // namespace rolstat
