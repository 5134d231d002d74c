// The entry field's plain question in rolstat's pseudo-terminal: asked on a
// line of its own where the screen is not live but the keys come from the
// terminal, and nowhere otherwise.

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_board.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

// The entry field where the screen is not live (output to a pipe, or TERM
// dumb) but the keys come from the terminal: its question stands as one
// plain line on standard error, the terminal here, and the digits typed echo
// there; then the run goes on as ever.
TEST(QuestionEndToEnd, AskedInAPlainLineWhenTheScreenGoesToAPipe) {
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  StreamPipe screen(STDOUT_FILENO);
  command.in_terminal = [&screen] { screen.Wire(); };
  TerminalScreen term(command);
  screen.Started();
  ASSERT_TRUE(term.started());
  const std::string question = Utf8(kPrompt);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Row(1).starts_with(question); })) << term.Screen();
  EXPECT_EQ(term.Cursor().row, 0);
  EXPECT_EQ(term.Cursor().col, 48) << "after the question, as on the screen";
  EXPECT_FALSE(Canonical(term.InputModes())) << "keys read one by one, echoed by the program";
  ASSERT_TRUE(term.Type("12"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Row(1).starts_with(question + "12"); }))
      << term.Screen();
  ASSERT_TRUE(
      term.Type("\x7f\x7f"
                "a"));  // two Backspaces; a letter is ignored
  ASSERT_TRUE(term.Type("7"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Cursor().col == 49; }));
  EXPECT_EQ(WithoutTrailingBlanks(term.Row(1)), question + "7");
  ASSERT_TRUE(term.Type("\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(term.Cursor().row, 1) << "the line was ended";
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_EQ(WithoutTrailingBlanks(term.Row(1)), question + "7");
  EXPECT_EQ(term.received().find('\x1b'), std::string::npos) << "no control sequence on the line";
  EXPECT_TRUE(Canonical(term.InputModes()));
  ExpectCompleteRunAsText(
      {.exited = true, .status = WEXITSTATUS(status), .output = screen.Read(), .errors = ""},
      board);
}

TEST(QuestionEndToEnd, AskedInAPlainLineOnADumbTerminal) {
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  std::replace(command.environment.begin(), command.environment.end(),
               std::string("TERM=xterm-256color"), std::string("TERM=dumb"));
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  const std::string question = Utf8(kPrompt);
  ASSERT_TRUE(term.PumpUntil([&] { return term.received() == question; })) << term.received();
  ASSERT_TRUE(term.Type("7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The question's line, then the final screen as text, as off a terminal.
  const std::string& shown = term.received();
  ASSERT_TRUE(shown.starts_with(question + "7\r\n")) << shown;
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
  EXPECT_NE(shown.find("Output file: CONF007.RPT, is complete"), std::string::npos);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));
}

// Keys from a pipe, or a live screen: no question line anywhere.
TEST(QuestionEndToEnd, NoPlainLineWhenTheKeysComeFromAPipeOrTheScreenIsLive) {
  BoardFolder piped;
  const ProgramResult result = RunProgram({.directory = piped.Path(), .input = "7\r"});
  ExpectCompleteRunAsText(result, piped);
  EXPECT_EQ(result.errors, "");

  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  StreamPipe errors(STDERR_FILENO);
  command.in_terminal = [&errors] { errors.Wire(); };
  TerminalScreen term(command);
  errors.Started();
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_TRUE(term.Type("7\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(errors.Read(), "");
}

}  // namespace
}  // namespace rolstat
