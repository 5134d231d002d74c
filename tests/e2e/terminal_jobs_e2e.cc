// Ctrl+Z in rolstat's pseudo-terminal, the program a job below a shell's
// job control: stopped, the terminal is the shell's; continued (fg) the
// program draws its screen anew where it was (at the entry field, during
// the countdown, at the plain question); moved to the background (bg) it
// neither draws there nor changes the terminal's modes, and brought back it
// draws everything anew. With nobody to continue it, it is not stopped and
// keeps the terminal.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "e2e/e2e_board.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/posix/job_shell.h"

namespace rolstat {
namespace {

bool SameModes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag;
}

// The program's standard input as a pipe (JobShell::Fork first, then Wire,
// in the job alone), so that keys reach it in the background too, where it
// may not read the terminal.
class KeyPipe {
 public:
  KeyPipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  ~KeyPipe() {
    for (const int end : ends_) {
      if (end >= 0) close(end);
    }
  }
  KeyPipe(const KeyPipe&) = delete;
  KeyPipe& operator=(const KeyPipe&) = delete;

  void Wire() const { dup2(ends_[0], STDIN_FILENO); }
  bool Send(const std::string& keys) const {
    return write(ends_[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }
  // Waits until the program has read everything sent; false when it did not
  // (a hang, the failure said) within `timeout_ms`.
  bool Taken(int timeout_ms = kHangGuardMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      int waiting = 0;
      if (ioctl(ends_[1], FIONREAD, &waiting) != 0) return false;
      if (waiting == 0) return true;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the program hung: the keys sent were not read";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  int ends_[2] = {-1, -1};
};

// Ctrl+Z: the job stopped, and what it gave back on stopping read.
void StopWithCtrlZ(TerminalScreen& term, JobShell& shell) {
  ASSERT_TRUE(term.Type("\x1a"));
  ASSERT_TRUE(shell.WaitForStop()) << "Ctrl+Z did not stop the program";
  term.PumpUntil([] { return true; });
}

// Ctrl+Z under a shell's job control, then the job continued (fg): while
// it is stopped the terminal is the shell's (input modes as found, colours
// reset, autowrap on, the cursor shown below the frame); continued, the
// program takes raw mode again and draws the whole screen anew over
// whatever the shell wrote meanwhile, until `shown` holds.
void StopAndContinue(TerminalScreen& term, JobShell& shell, const std::function<bool()>& shown) {
  StopWithCtrlZ(term, shell);
  if (testing::Test::HasFatalFailure()) return;
  const termios stopped = term.InputModes();
  EXPECT_TRUE(Canonical(stopped));
  EXPECT_EQ(stopped.c_lflag, term.initial_modes().c_lflag);
  EXPECT_EQ(stopped.c_iflag, term.initial_modes().c_iflag);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  term.Show(std::string(82, 'x'));
  EXPECT_EQ(term.Char(25, 2), static_cast<uint32_t>('x')) << "autowrap is on";
  const VTermScreenCell shell_text = term.Cell(24, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&shell_text.fg) &&
              VTERM_COLOR_IS_DEFAULT_BG(&shell_text.bg))
      << "colours reset";
  term.Show("\x1b[H\x1b[2J");  // as the shell's `clear` would

  ASSERT_TRUE(shell.Continue());
  ASSERT_TRUE(shell.WaitForContinue());
  ASSERT_TRUE(term.PumpUntil(shown)) << "not drawn again after continuing:\n" << term.Screen();
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input again";
  EXPECT_TRUE(term.InputModes().c_lflag & ISIG);
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  EXPECT_EQ(term.Row(24), Inside(1, U"")) << "the shell's text is gone";
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
}

TEST(CtrlZ, AtTheEntryFieldStopsAndContinuesWhereItWas) {
  BoardFolder board;
  JobShell shell;
  TerminalScreen term(RolstatJob(board.Path(), shell));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_TRUE(term.Type("4"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '4'; }));

  StopAndContinue(term, shell, [&] {
    return term.Char(1, 1) == 0x2554u && term.Char(9, 63) == '4' &&
           term.Char(9, 64) == kPlaceholder;
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 63) << "the cursor back in the field";

  // The field goes on with what it held: Backspace takes the 4.
  ASSERT_TRUE(
      term.Type("\x7f"
                "7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_TRUE(Canonical(term.InputModes()));
}

// Stopped during the failure screen's countdown, where the program looks
// at the keyboard without waiting on it.
TEST(CtrlZ, DuringTheCountdownRedrawsOnContinuing) {
  BoardFolder board;
  JobShell shell;
  Command command = RolstatJob(board.Path(), shell);
  command.arguments = {"99"};
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  const auto countdown_shown = [&] {
    return term.Screen().find("strike any key") != std::string::npos;
  };
  ASSERT_TRUE(term.PumpUntil(countdown_shown)) << term.Screen();

  StopAndContinue(term, shell, [&] { return term.Char(1, 1) == 0x2554u && countdown_shown(); });
  if (HasFatalFailure()) return;
  EXPECT_NE(term.Screen().find("Conference 99 out of range.  Maximum is 20."), std::string::npos)
      << term.Screen();

  ASSERT_TRUE(term.Type("x"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_TRUE(Canonical(term.InputModes()));
}

// Started straight into the terminal's session, with no shell to continue
// it, the program is in a process group the kernel counts as orphaned and
// does not stop: Ctrl+Z leaves it running on the terminal, raw, the screen
// drawn again.
TEST(CtrlZ, WithNobodyToContinueItKeepsTheTerminal) {
  BoardFolder board;
  TerminalScreen term(RolstatCommand(board.Path()));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  term.Show("\x1b[H\x1b[2J");
  ASSERT_TRUE(term.Type("\x1a"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(1, 1) == 0x2554u && EntryFieldShown(term); }))
      << "not drawn again:\n"
      << term.Screen();
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input still";
  ASSERT_TRUE(term.Type("7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Canonical(term.InputModes()));
}

// Ctrl+Z, then bg: stopped, the terminal given back, and continued behind
// the shell, which has the terminal again.
void StopAndBackground(TerminalScreen& term, JobShell& shell) {
  StopWithCtrlZ(term, shell);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(shell.Background());
  ASSERT_TRUE(shell.WaitForContinue());
}

// Reads whatever the program writes within about `ms`.
void Listen(TerminalScreen& term, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) term.Pump(20);
}

// The keys from a pipe: the job takes one in the background, which changes
// its screen, and still sends nothing until it is brought back; then it
// draws the whole screen over what the shell left there.
TEST(BackgroundJob, DrawsNothingUntilFgAndThenEverything) {
  BoardFolder board;
  JobShell shell;
  KeyPipe keys;
  Command command = RolstatCommand(board.Path());
  command.in_terminal = [&] {
    shell.Fork();
    keys.Wire();
  };
  TerminalScreen term(command);
  ASSERT_TRUE(term.started()) << "ROLSTAT_BINARY names the program";
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));

  StopAndBackground(term, shell);
  if (HasFatalFailure()) return;
  const size_t sent_before = term.received().size();
  term.Show("\x1b[H\x1b[2J$ ");  // the shell's screen
  ASSERT_TRUE(keys.Send("4"));
  ASSERT_TRUE(keys.Taken());
  Listen(term, 500);
  EXPECT_EQ(term.received().substr(sent_before), "") << "written from the background";

  ASSERT_TRUE(shell.Foreground());
  ASSERT_TRUE(term.PumpUntil([&] {
    return term.Char(1, 1) == 0x2554u && term.Char(9, 63) == '4' &&
           term.Char(9, 64) == kPlaceholder;
  })) << "not drawn again after fg:\n"
      << term.Screen();
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 63) << "the cursor back in the field";

  ASSERT_TRUE(
      keys.Send("\x7f"
                "7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
}

// With TOSTOP on the terminal a write from the background would stop the
// job: the run goes to its end in the background without a write and ends
// with its status.
TEST(BackgroundJob, ARunCompletedInTheBackgroundWritesNothingThereEvenWithTostop) {
  BoardFolder board;
  JobShell shell;
  KeyPipe keys;
  Command command = RolstatCommand(board.Path());
  command.in_terminal = [&] {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_lflag |= TOSTOP;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    shell.Fork();
    keys.Wire();
  };
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));

  StopAndBackground(term, shell);
  if (HasFatalFailure()) return;
  const size_t sent_before = term.received().size();
  ASSERT_TRUE(keys.Send("7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "stopped in the background? " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.received().substr(sent_before), "");
  EXPECT_TRUE(board.Holds("CONF007.RPT"));
}

// Keys from the terminal, in raw mode: the failure screen's countdown runs
// out in the background. The end leaves the terminal's modes as the shell
// has them and writes nothing; the status is the run's own.
TEST(BackgroundJob, ARunThatEndsInTheBackgroundLeavesTheTerminalAlone) {
  BoardFolder board;
  JobShell shell;
  Command command = RolstatCommand(board.Path());
  command.arguments = {"99"};
  command.in_terminal = [&shell] { shell.Fork(); };
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] {
    return term.Screen().find("strike any key") != std::string::npos;
  })) << term.Screen();
  ASSERT_FALSE(Canonical(term.InputModes()));

  StopAndBackground(term, shell);
  if (HasFatalFailure()) return;
  const termios shells = term.InputModes();
  EXPECT_TRUE(Canonical(shells)) << "given back on stopping";
  const size_t sent_before = term.received().size();
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "stopped at its end in the background? " << status;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(term.received().substr(sent_before), "");
  EXPECT_TRUE(SameModes(term.InputModes(), shells));
}

// The entry field asked in one plain line on the terminal (the screen goes
// to a pipe): after Ctrl+Z the shell writes its lines below it, and once
// the job is brought back the line is asked again with the digits typed so
// far, and goes on from there.
TEST(BackgroundJob, ThePlainQuestionIsAskedAgainAfterFg) {
  BoardFolder board;
  JobShell shell;
  Command command = RolstatCommand(board.Path());
  StreamPipe screen(STDOUT_FILENO);
  command.in_terminal = [&] {
    screen.Wire();
    shell.Fork();
  };
  TerminalScreen term(command);
  screen.Started();
  ASSERT_TRUE(term.started());
  const std::string question = Utf8(kPrompt);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Row(1).starts_with(question); })) << term.Screen();
  ASSERT_TRUE(term.Type("12"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Row(1).starts_with(question + "12"); }))
      << term.Screen();

  StopWithCtrlZ(term, shell);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Canonical(term.InputModes()));
  term.Show("\r\n[1]+  Stopped                 rolstat\r\n$ fg\r\nrolstat\r\n");
  ASSERT_TRUE(shell.Foreground());
  ASSERT_TRUE(shell.WaitForContinue());
  ASSERT_TRUE(term.PumpUntil([&] { return term.Row(5).starts_with(question + "12"); }))
      << term.Screen();
  EXPECT_EQ(term.Cursor().row, 4);
  EXPECT_EQ(term.Cursor().col, 50);
  EXPECT_FALSE(Canonical(term.InputModes())) << "keys read one by one again";

  ASSERT_TRUE(
      term.Type("\x7f\x7f"
                "7"));
  ASSERT_TRUE(term.PumpUntil([&] { return WithoutTrailingBlanks(term.Row(5)) == question + "7"; }))
      << term.Screen();
  ASSERT_TRUE(term.Type("\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WithoutTrailingBlanks(term.Row(1)), question + "12")
      << "the first line stays as it was";
  EXPECT_TRUE(Canonical(term.InputModes()));
  ExpectCompleteRunAsText(
      {.exited = true, .status = WEXITSTATUS(status), .output = screen.Read(), .errors = ""},
      board);
}

}  // namespace
}  // namespace rolstat
