#pragma once
// A program in a pseudo-terminal (80 by 25 unless asked otherwise), its output decoded by libvterm
// into the screen a terminal would show, for the end-to-end tests.

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/posix/program_run.h"

namespace rolstat {

// What to start: the program, argv[1] on, the whole environment and the
// current directory.
struct Command {
  std::string program;
  std::vector<std::string> arguments{};
  std::vector<std::string> environment{};
  std::string directory{};
  // Runs in the child once the terminal is its controlling terminal, just
  // before the exec (JobShell::Fork, a standard stream sent elsewhere);
  // async-signal-safe.
  std::function<void()> in_terminal{};
  // The terminal's size.
  int rows = 25;
  int columns = 80;
};

// Writes bytes a terminal ignores (NUL) to the non-blocking `fd` until the
// terminal takes no more; false when it could not. Async-signal-safe.
bool FillOutput(int fd);

// This process's environment without the variables named in `dropped`.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& dropped);

// Forks and runs `command`; `wire` sets up the child's standard streams
// before the exec. The child's pid, or -1 (also when no program is named).
pid_t Start(const Command& command, const std::function<void()>& wire);

// How long the screen waits for the program. `deadline_ms` bounds every
// wait only against a hang, so a program that hangs fails the test (named
// as a hang) instead of stopping it: every wait ends on what the screen
// shows long before. `settle_ms` is how long the output must stay quiet,
// once that holds, for the rest of a frame to count as taken.
struct ScreenTiming {
  int deadline_ms = kHangGuardMs;
  int settle_ms = 50;
};

// A pipe that takes one of the program's standard streams (`fd`) in place
// of the terminal (Command::in_terminal calls Wire), read once the program
// has ended.
class StreamPipe {
 public:
  explicit StreamPipe(int fd);
  ~StreamPipe();
  StreamPipe(const StreamPipe&) = delete;
  StreamPipe& operator=(const StreamPipe&) = delete;

  // Sends the stream into the pipe; in the child, before the exec.
  void Wire() const;
  // Once the program has started: then only it writes.
  void Started();
  // Everything written, up to the pipe's end or until nothing more has come
  // for `quiet_ms` (a process the program left behind may hold the pipe).
  std::string Read(int quiet_ms = 2000) const;

 private:
  int fd_;
  int ends_[2] = {-1, -1};
};

class TerminalScreen {
 public:
  TerminalScreen(const Command& command, ScreenTiming timing = {});
  ~TerminalScreen();  // kills the program if it still runs
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  bool started() const { return child_ > 0 && vt_ != nullptr; }
  // The process started: the program, or the shell a JobShell makes of it
  // (for a signal sent to it).
  pid_t pid() const { return child_; }

  // Feeds the program's output to libvterm until `done` holds or the
  // deadline passes, then takes the rest of that output (a frame may come in
  // several reads); true when `done` held.
  bool PumpUntil(const std::function<bool()>& done);
  // Reads what is there within `wait_ms`; the number of bytes read.
  size_t Pump(int wait_ms);
  // Output that reaches the terminal from elsewhere (the shell, afterwards).
  void Show(const std::string& bytes);
  // Keys, as the terminal sends them; one write, so that a key's escape
  // sequence arrives whole.
  bool Type(const std::string& bytes);
  void Resize(int rows, int columns);
  // Fills the program's side of the terminal (FillOutput) as a reader that
  // fell behind leaves it; false when it could not.
  bool FillUntilFull();
  // Suspends the terminal's output (tcflow TCOOFF), as a stalled line or a
  // frozen remote session does: the program's writes take nothing until it
  // is resumed (TCOON); false when the terminal refused.
  bool SuspendOutput(bool suspended);
  // Waits for the program to end, reading its last output; its wait status,
  // -1 when it had not ended by the deadline.
  int Wait();
  // Whether the program has ended; does not wait.
  bool Ended();

  VTermScreenCell Cell(int row, int column) const;  // 1-based
  uint32_t Char(int row, int column) const;         // an empty cell is a blank
  // `length` cells from `column` on, as UTF-8.
  std::string Text(int row, int column, int length) const;
  std::string Row(int row) const;
  // Every row, one line each: for failure messages.
  std::string Screen() const;
  // The palette index of a colour, whichever form libvterm keeps it in; -1
  // for the terminal's default colours.
  int Index(VTermColor colour) const;
  std::pair<int, int> Colours(int row, int column) const;
  bool Blinks(int row, int column) const { return Cell(row, column).attrs.blink != 0; }
  VTermPos Cursor() const;  // 0-based
  termios InputModes() const;
  // The terminal's input modes before the program started.
  const termios& initial_modes() const { return initial_modes_; }

  // Every byte the program sent to the terminal so far.
  const std::string& received() const { return received_; }

  bool alternate_screen_used() const { return alternate_screen_used_; }
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  int lines_scrolled_off() const { return lines_scrolled_off_; }
  // The text of each line scrolled off the top, oldest first, without its
  // trailing blanks.
  const std::vector<std::string>& scrolled_off() const { return scrolled_off_; }

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static int OnScrolledOff(int columns, const VTermScreenCell* cells, void* user);
  static const VTermScreenCallbacks kCallbacks;

  ScreenTiming timing_;
  int master_ = -1;
  int slave_ = -1;
  termios initial_modes_{};
  pid_t child_ = -1;
  bool exited_ = false;
  int status_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string received_;
  bool alternate_screen_used_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
  int lines_scrolled_off_ = 0;
  std::vector<std::string> scrolled_off_;
};

}  // namespace rolstat
