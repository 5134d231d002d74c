#pragma once
// A stand-in for an interactive shell's job control, for a program in a
// pseudo-terminal: the program runs as a job, in a process group of its own
// that is the terminal's foreground group, below a process that waits for it
// and reports its stops. A program started straight into the terminal's
// session (login_tty) is in a process group the kernel counts as orphaned,
// where the stop Ctrl+Z asks for is discarded.

#include <sys/types.h>

#include <string>

#include "support/posix/program_run.h"

namespace rolstat {

class JobShell {
 public:
  JobShell();   // makes the pipe the shell reports through
  ~JobShell();  // kills the job if it still runs
  JobShell(const JobShell&) = delete;
  JobShell& operator=(const JobShell&) = delete;

  // In the forked child whose controlling terminal the pseudo-terminal is,
  // before the exec: forks the job. Returns in the job, which goes on to
  // exec the program. In the shell it does not return: it waits for the
  // job, reports each stop and continue, and ends with the job's exit
  // status (128 + n when signal n ended it). Async-signal-safe.
  void Fork();

  // In the test: wait for the job's next stop or continue; false when it
  // did not come within `timeout_ms` (or the job ended). The deadline only
  // guards against a hang.
  bool WaitForStop(int timeout_ms = kHangGuardMs) { return WaitFor('S', timeout_ms); }
  bool WaitForContinue(int timeout_ms = kHangGuardMs) { return WaitFor('C', timeout_ms); }
  // The job's pid once the shell has reported it; -1 when it did not within
  // `timeout_ms`.
  pid_t Job(int timeout_ms = kHangGuardMs) {
    return job_ > 0 || WaitFor(kJobKnown, timeout_ms) ? job_ : -1;
  }
  // Continues the job as `fg` does once the terminal is the job's again:
  // SIGCONT to its process group.
  bool Continue();
  // `bg`: the shell takes the terminal back (it becomes the terminal's
  // foreground group) and continues the job behind it.
  bool Background() { return Command('b'); }
  // `fg`: the shell gives the job the terminal and continues it, stopped or
  // running in the background.
  bool Foreground() { return Command('f'); }

 private:
  static constexpr char kJobKnown = '\n';  // WaitFor: only until the job's pid is known
  bool WaitFor(char event, int timeout_ms);
  bool Command(char command);

  int report_read_ = -1;
  int report_write_ = -1;
  int command_read_ = -1;  // what the test asks the shell to do
  int command_write_ = -1;
  pid_t job_ = -1;       // learnt from the shell's first report
  std::string reports_;  // what the shell reported and no wait took yet
};

}  // namespace rolstat
