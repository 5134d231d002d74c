// Ctrl+Z in rolstat's pseudo-terminal: stopped under a shell's job control
// the terminal is the shell's, continued the program draws its screen anew
// where it was (at the entry field, during the countdown); with nobody to
// continue it, it is not stopped and keeps the terminal.

#include <sys/wait.h>
#include <termios.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/e2e_board.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/posix/job_shell.h"

namespace rolstat {
namespace {

// Ctrl+Z under a shell's job control, then the job continued (fg): while
// it is stopped the terminal is the shell's (input modes as found, colours
// reset, autowrap on, the cursor shown below the frame); continued, the
// program takes raw mode again and draws the whole screen anew over
// whatever the shell wrote meanwhile, until `shown` holds.
void StopAndContinue(TerminalScreen& term, JobShell& shell, const std::function<bool()>& shown) {
  ASSERT_TRUE(term.Type("\x1a"));
  ASSERT_TRUE(shell.WaitForStop()) << "Ctrl+Z did not stop the program";
  term.PumpUntil([] { return true; });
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

TEST(TerminalEndToEnd, CtrlZAtTheEntryFieldStopsAndContinuesWhereItWas) {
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
TEST(TerminalEndToEnd, CtrlZDuringTheCountdownRedrawsOnContinuing) {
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
TEST(TerminalEndToEnd, CtrlZWithNobodyToContinueItKeepsTheTerminal) {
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

}  // namespace
}  // namespace rolstat
