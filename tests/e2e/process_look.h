#pragma once
// What /proc tells of a process the end-to-end tests started, for tests
// that act only once the program is where they need it (asleep in its
// wait, asleep in a handler): events, not a clock.

#include <sys/types.h>

#include <functional>

#include "support/posix/program_run.h"

namespace rolstat {

// Whether process `pid` runs the program yet (it may still be the child
// that starts it), its state letter (0 when it is gone) and the signals it
// holds blocked, as a handler blocks its own.
struct ProcessLook {
  bool program = false;
  char state = 0;
  unsigned long long blocked = 0;

  // Ended, or asleep in the program.
  bool EndedOrAsleep() const { return state == 0 || state == 'Z' || (program && state == 'S'); }
};

ProcessLook Look(pid_t pid);

// Process `pid` is asleep in a poll of the terminal (the program's wait for
// a key; a program under an emulator makes the same host call), not in a
// write or a handler.
bool AsleepInAPoll(pid_t pid);

// Looks at `done` until it holds; false, a test failure that says the
// program hung, when it did not within `timeout_ms`, which only guards
// against a hang.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = kHangGuardMs);

}  // namespace rolstat
