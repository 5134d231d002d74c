// rolstat on a terminal whose descriptor another program left non-blocking
// and whose reader has fallen behind: every frame still goes out in full,
// the program waiting for the terminal to take more, in its signal
// handlers too.

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "e2e/e2e_board.h"
#include "e2e/process_look.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"

namespace rolstat {
namespace {

// rolstat (ROLSTAT_BINARY) in `dir`, TERM set, NO_COLOR unset, its
// terminal non-blocking (the flag belongs to the open terminal that its
// three standard streams share) and, when asked, already full.
Command NonBlockingRolstat(const std::string& dir, bool full) {
  const char* program = std::getenv("ROLSTAT_BINARY");
  Command command{.program = program == nullptr ? "" : program, .directory = dir};
  command.environment = EnvironmentWithout({"TERM", "NO_COLOR"});
  command.environment.push_back("TERM=xterm-256color");
  command.in_terminal = [full] {
    fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    if (full) FillOutput(STDOUT_FILENO);
  };
  return command;
}

// Given back as a shell expects it: the cursor shown, the shell's text in
// its own colours, wrapping at the right edge.
void ExpectGivenBack(TerminalScreen& term) {
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  term.Show(std::string(82, 'x'));
  EXPECT_EQ(term.Char(25, 2), static_cast<uint32_t>('x')) << "autowrap is on again";
  const VTermScreenCell shell_text = term.Cell(24, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&shell_text.fg) &&
              VTERM_COLOR_IS_DEFAULT_BG(&shell_text.bg))
      << "colours reset";
}

// The terminal is full before the program starts: its first frame meets
// it, and the whole run waits for the reader to catch up.
TEST(NonBlockingTerminal, AReaderThatFallsBehindStillGetsTheFinalScreenAndTheReset) {
  BoardFolder board;
  Command command = NonBlockingRolstat(board.Path(), true);
  command.arguments = {"7"};
  TerminalScreen term(command);
  ASSERT_TRUE(term.started()) << "ROLSTAT_BINARY names the program";
  // No key is awaited in this run: asleep, it waits for the terminal (a
  // program that gives up has ended).
  ASSERT_TRUE(WaitUntil([&] { return Look(term.pid()).EndedOrAsleep(); }));

  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  EXPECT_EQ(term.Row(11), Inside(26, U"Reading Conference Data: 007"));
  EXPECT_NE(term.Row(17).find("Reading User Selections:"), std::string::npos) << term.Screen();
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  ExpectGivenBack(term);
}

// SIGTERM at the entry field with the terminal full: the handler waits for
// room to give the terminal back, and then ends the process as SIGTERM
// does. (Ctrl+C would not find the terminal full: the terminal throws away
// the output not yet read when it sends SIGINT.)
TEST(NonBlockingTerminal, SigtermOnAFullTerminalStillGivesItBack) {
  BoardFolder board;
  TerminalScreen term(NonBlockingRolstat(board.Path(), false));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_FALSE(Canonical(term.InputModes()));
  ASSERT_TRUE(term.FillUntilFull());
  ASSERT_EQ(kill(term.pid(), SIGTERM), 0);
  // Asleep in the handler (SIGTERM is blocked while it runs), or ended.
  ASSERT_TRUE(WaitUntil([&] {
    const ProcessLook look = Look(term.pid());
    return look.state == 'Z' || look.state == 0 ||
           (look.EndedOrAsleep() && ((look.blocked >> (SIGTERM - 1)) & 1));
  }));

  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗')) << "the screen stays";
  ExpectGivenBack(term);
}

}  // namespace
}  // namespace rolstat
