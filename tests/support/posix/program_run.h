#pragma once
// The real program as a child process: started in a directory with its own
// arguments, stdin from /dev/null or a pipe holding given bytes, stdout into
// a pipe, every signal at its default action and none blocked, as a shell
// starts a program. For tests of what only a whole process shows (file modes, devices,
// other processes, exit status and signals).

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rolstat {

// Only against a hang: every wait of a test on the real program ends on an
// event (a line shown, the program's end) long before, however busy the
// machine; one that does not fails, named as a hang.
inline constexpr int kHangGuardMs = 180000;

// A user a process runs as.
struct ProcessUser {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The program under test, from the environment variable ROLSTAT_BINARY that
// ctest sets; empty when it is not set.
std::string ProgramPath();

struct ProgramOptions {
  std::vector<std::string> arguments{};  // argv[1] on
  std::string directory{};               // the current directory of the run
  // Bytes on a pipe for stdin, which ends after them; none: /dev/null.
  std::optional<std::string> input{};
  // Stdin a pipe holding `input` (if any) that stays open, as a job
  // runner's or a remote shell's does, until ProgramProcess::EndInput.
  bool input_kept_open = false;
  // The largest file the run may write (RLIMIT_FSIZE). SIGXFSZ is left at
  // its default action, which ends a process at such a write: the program
  // ignores it itself, so that the write fails with EFBIG.
  std::optional<size_t> file_size_limit{};
  // Stdout a pipe that nobody reads: its read end is closed before the
  // start, SIGPIPE at its default action; `output` then stays empty.
  bool output_closed = false;
  // The program to start instead of ProgramPath() (it then gets `arguments`
  // as they are), and its whole environment; none: this process's own.
  std::string program{};
  std::optional<std::vector<std::string>> environment{};
  // Descriptors of this process that the program gets as they are (a
  // stand-in's pipes), close-on-exec or not.
  std::vector<int> inherited{};
  // The user the run starts as, with no supplementary groups (this process
  // must be root); none: this process's own. See support/posix/other_user.h.
  std::optional<ProcessUser> user{};
};

struct ProgramResult {
  bool exited = false;     // ended through exit, not by a signal
  int status = -1;         // the exit status when `exited`
  int signal = 0;          // the signal that ended it otherwise
  bool timed_out = false;  // killed by the test as hung (the failure is said)
  std::string output;      // everything written to stdout
  std::string errors;      // everything written to stderr
};

class ProgramProcess {
 public:
  // Starts ProgramPath() with `options`; started() tells whether it ran.
  explicit ProgramProcess(const ProgramOptions& options);
  ~ProgramProcess();  // kills the child if it is still running
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True while the child has not ended; collects its output meanwhile.
  bool Running();
  // Collects output until `text` shows on stdout: false when the child ended
  // first or `timeout_ms` passed (a guard against a hang only).
  bool OutputShows(const std::string& text, int timeout_ms = kHangGuardMs);
  // What was collected so far.
  const ProgramResult& so_far() const { return result_; }
  // Closes the writing end of a stdin kept open: its input ends.
  void EndInput();
  // Waits for the end and gives the result; a child still running after
  // `timeout_ms` is killed as hung, a test failure.
  ProgramResult Wait(int timeout_ms = kHangGuardMs);

 private:
  void Collect(int wait_ms);

  pid_t pid_ = -1;
  int output_fd_ = -1;
  int errors_fd_ = -1;
  int input_fd_ = -1;  // the writing end of a stdin kept open
  bool reaped_ = false;
  ProgramResult result_;
};

// Starts, waits, gives the result.
ProgramResult RunProgram(const ProgramOptions& options, int timeout_ms = kHangGuardMs);

// This process's environment for a run of the program with `library` (a
// stand-in for some of its calls, in tests/support/preload) preloaded in
// place of anything else, and `setting` (NAME=value) added; no library when
// it is null, as in a cross build, which builds none.
std::vector<std::string> PreloadedEnvironment(const char* library, const std::string& setting);

// The lines of the program's final screen text (line feeds removed).
std::vector<std::string> ScreenLines(const std::string& output);

}  // namespace rolstat
