#pragma once
// The real program in an 80 by 25 pseudo-terminal that is its controlling
// terminal (TERM=xterm-256color, NO_COLOR unset), for what only a terminal
// shows: the input modes the program leaves there, and the bytes it sends.

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/posix/program_run.h"

namespace rolstat {

struct TerminalRunOptions {
  std::vector<std::string> arguments{};  // argv[1] on
  std::string directory{};               // the current directory of the run
  // Typed before the program starts, into the terminal as it was found
  // (line editing and echo on): keys typed ahead.
  std::string typed_ahead{};
  // The largest file the run may write (RLIMIT_FSIZE), SIGXFSZ left at its
  // default action.
  std::optional<size_t> file_size_limit{};
  // TERM for the run: "dumb" keeps the screen off the terminal.
  std::string term = "xterm-256color";
};

class ProgramTerminal {
 public:
  // Starts ProgramPath() with `options`; started() tells whether it ran.
  explicit ProgramTerminal(const TerminalRunOptions& options);
  ~ProgramTerminal();  // kills the program if it still runs
  ProgramTerminal(const ProgramTerminal&) = delete;
  ProgramTerminal& operator=(const ProgramTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  // The terminal's modes before the program started, and now.
  const termios& before() const { return before_; }
  termios Now() const;
  // Everything the program sent to the terminal so far (the echo of keys
  // typed ahead included).
  const std::string& output() const { return output_; }

  // Reads the terminal's output until `text` shows; false when the program
  // ended first, or (a hang, the failure said) after `timeout_ms`.
  bool PumpUntil(const std::string& text, int timeout_ms = kHangGuardMs);
  // Keys, in one write.
  bool Type(const std::string& keys);
  // Reads output until the program ends; its wait status, or -1 when it had
  // not ended after `timeout_ms` (a hang, the failure said).
  int WaitForEnd(int timeout_ms = kHangGuardMs);

 private:
  // The bytes read within `wait_ms`: 0 when none came, -1 when the terminal
  // has nothing more to give.
  ssize_t Pump(int wait_ms);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  termios before_{};
  std::string output_;
};

// The input modes a run must leave as it found them: the local, input and
// output flags.
bool SameInputModes(const termios& a, const termios& b);

}  // namespace rolstat
