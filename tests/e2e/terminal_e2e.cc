// Runs rolstat itself on a board written into a scratch folder, in an 80 by
// 25 pseudo-terminal, its output decoded by libvterm as a terminal shows it:
// the screens of a run (colours and NO_COLOR, terminals taller and smaller
// than the screen, a resize, Ctrl+C), and with its output going to a pipe.
// The plain question is in terminal_question_e2e.cc, one test program with
// this file; Ctrl+Z and job control in terminal_jobs_e2e.cc.

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_board.h"
#include "e2e/process_look.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

TEST(TerminalEndToEnd, TypedConferenceRunsToTheReportOnTheNormalScreen) {
  BoardFolder board;
  TerminalScreen term(RolstatCommand(board.Path()));
  ASSERT_TRUE(term.started()) << "ROLSTAT_BINARY names the program";
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); })) << "the entry field appears";
  EXPECT_EQ(term.Text(9, 15, 51), Utf8(kPrompt + std::u32string(3, kPlaceholder)));
  EXPECT_EQ(term.Colours(9, 15), kHighlight);
  EXPECT_FALSE(Canonical(term.InputModes())) << "raw input while the field waits";
  EXPECT_TRUE(term.InputModes().c_lflag & ISIG) << "Ctrl+C still a signal";

  ASSERT_TRUE(term.Type("0"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '0'; }));
  ASSERT_TRUE(term.Type("\x1b[2~"));  // Insert: a whole sequence, and no digit
  // Ctrl+Left and Alt+Del: keys of their own, which the field ignores.
  ASSERT_TRUE(term.Type("\x1b[1;5D\x1b[3;3~"));
  ASSERT_TRUE(term.Type("7"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == '7'; }));
  EXPECT_EQ(term.Char(9, 65), kPlaceholder);
  ASSERT_TRUE(term.Type("\x7f"));  // Backspace
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == kPlaceholder; }));
  ASSERT_TRUE(term.Type("7\r"));

  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(board.Holds("CONF007.RPT"));

  // The final screen: frame, banners, the board name with its control bytes
  // as glyphs, the finished steps and the closing message.
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(2), Inside(11, kBanner1));
  EXPECT_EQ(term.Row(3), Inside(21, kBanner2));
  EXPECT_EQ(term.Row(4), Inside(34, kBanner3));
  EXPECT_EQ(term.Row(5), Rule(U'╠', U'╣'));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  for (const int row : {7, 8, 10, 12, 24}) EXPECT_EQ(term.Row(row), Inside(1, U"")) << row;
  EXPECT_EQ(term.Row(9), Inside(15, kPrompt + std::u32string(U"007")));
  EXPECT_EQ(term.Row(11), Inside(26, U"Reading Conference Data: 007"));
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.bells(), 0) << "nothing rang the bell";
  EXPECT_EQ(term.lines_scrolled_off(), 0);

  // Colours: light cyan on blue for the frame and finished lines, yellow on
  // blue for the board name and the closing message.
  EXPECT_EQ(term.Colours(1, 1), kFinished);
  EXPECT_EQ(term.Colours(25, 79), kFinished);
  EXPECT_EQ(term.Colours(2, 12), kFinished) << "banner";
  EXPECT_EQ(term.Colours(6, kNameColumn), kHighlight);
  EXPECT_EQ(term.Colours(6, kNameColumn + 16), kHighlight);
  EXPECT_EQ(term.Colours(6, kNameColumn + 17), kFinished);
  EXPECT_EQ(term.Colours(9, 15), kFinished) << "prompt with the chosen conference";
  EXPECT_EQ(term.Colours(9, 65), kFinished);
  EXPECT_EQ(term.Colours(11, 26), kFinished);
  EXPECT_EQ(term.Colours(20, 22), kHighlight);
  const std::string user_scan = term.Row(17);
  EXPECT_NE(user_scan.find("Reading User Selections:"), std::string::npos) << user_scan;
  EXPECT_EQ(term.Colours(17, 40), kFinished);

  // Handed back on the normal screen: cursor on row 24, column 1, visible,
  // input modes restored; the shell's next output lands there, in its own
  // colours, and wraps, with the frame above it still in place.
  EXPECT_FALSE(term.alternate_screen_used());
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(Canonical(term.InputModes())) << "terminal modes given back";
  term.Show(std::string(82, 'x'));
  EXPECT_EQ(term.Char(24, 80), static_cast<uint32_t>('x'));
  EXPECT_EQ(term.Char(25, 2), static_cast<uint32_t>('x')) << "autowrap is on again";
  EXPECT_EQ(term.Char(25, 3), 0x2550u);
  const VTermScreenCell prompt = term.Cell(24, 1);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&prompt.fg) && VTERM_COLOR_IS_DEFAULT_BG(&prompt.bg))
      << "colours reset";
  EXPECT_EQ(term.Row(23), Inside(1, U""));
}

// The SGR parameters of `bytes` that choose a colour: none is wanted.
std::vector<std::string> ColourParameters(const std::string& bytes) {
  std::vector<std::string> found;
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  const std::regex colour("^(3[0-9]|4[0-9]|9[0-7]|10[0-7])$");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr);
       it != std::sregex_iterator(); ++it) {
    std::string parameters = (*it)[1].str() + ";";
    for (size_t start = 0, end; (end = parameters.find(';', start)) != std::string::npos;
         start = end + 1) {
      const std::string parameter = parameters.substr(start, end - start);
      if (std::regex_match(parameter, colour)) found.push_back(parameter);
    }
  }
  return found;
}

// NO_COLOR: the monochrome mapping, sent without any colour: the terminal's
// own colours, bold for bright white, blinking kept.
TEST(TerminalEndToEnd, NoColorSendsNoColourAtAll) {
  BoardFolder board;
  TerminalScreen term(RolstatCommand(board.Path(), true));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  EXPECT_TRUE(DefaultColours(term.Cell(1, 1)));
  EXPECT_FALSE(term.Cell(1, 1).attrs.bold);
  EXPECT_TRUE(DefaultColours(term.Cell(6, kNameColumn)));
  EXPECT_TRUE(term.Cell(6, kNameColumn).attrs.bold) << "bright white is bold";
  EXPECT_TRUE(term.Cell(9, 63).attrs.bold) << "the field, as the prompt";
  ASSERT_TRUE(term.Type("\x1b"));  // Esc alone: an empty number, conference 0
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF000.RPT, is complete"));
  EXPECT_TRUE(DefaultColours(term.Cell(20, 22)));
  EXPECT_TRUE(term.Cell(20, 22).attrs.bold);
  EXPECT_TRUE(DefaultColours(term.Cell(11, 26)));
  EXPECT_FALSE(term.Cell(11, 26).attrs.bold) << "finished: plain";
  EXPECT_FALSE(term.Cell(11, 26).attrs.reverse);
  EXPECT_TRUE(board.Holds("CONF000.RPT"));
  EXPECT_EQ(ColourParameters(term.received()), std::vector<std::string>{});
  EXPECT_NE(term.received().find("\x1b[0;1m"), std::string::npos) << "bold is sent as such";
}

TEST(TerminalEndToEnd, NoColorBlinksTheErrorLabelInBold) {
  HostTree empty;
  Command command = RolstatCommand(empty.Root(), true);
  command.arguments = {"7"};
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(term.Row(12), Inside(5, U"ERROR! MAKEWILD.DAT not found.  Is it in the current path?"));
  const VTermScreenCell label = term.Cell(12, 5);
  EXPECT_TRUE(DefaultColours(label));
  EXPECT_TRUE(label.attrs.bold && label.attrs.blink) << "blinking white: bold and blinking";
  const VTermScreenCell text = term.Cell(12, 12);
  EXPECT_TRUE(DefaultColours(text));
  EXPECT_TRUE(text.attrs.bold && !text.attrs.blink);
  EXPECT_EQ(ColourParameters(term.received()), std::vector<std::string>{});
}

// With colour the same check finds the colours: it does look.
TEST(TerminalEndToEnd, ColourIsSentWithoutNoColor) {
  HostTree empty;
  Command command = RolstatCommand(empty.Root());
  command.arguments = {"7"};
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  term.Wait();
  EXPECT_NE(ColourParameters(term.received()), std::vector<std::string>{});
}

// Taller than the screen: the run ends with the cursor at the start of the
// row below the frame, so that the shell's prompt leaves the frame whole.
TEST(TerminalEndToEnd, OnATallTerminalTheCursorEndsBelowTheFrame) {
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  command.arguments = {"7"};
  command.rows = 40;
  command.columns = 120;
  StreamPipe errors(STDERR_FILENO);
  command.in_terminal = [&errors] { errors.Wire(); };
  TerminalScreen term(command);
  errors.Started();
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Text(1, 1, 80), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Text(20, 1, 80), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_EQ(term.Text(24, 1, 80), Inside(1, U""));
  EXPECT_EQ(term.Text(25, 1, 80), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.Cursor().row, 25);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.lines_scrolled_off(), 0);
  term.Show("$ ls\r\n");
  EXPECT_EQ(term.Text(26, 1, 4), "$ ls");
  EXPECT_TRUE(DefaultColours(term.Cell(26, 1)));
  EXPECT_EQ(term.Text(24, 1, 80), Inside(1, U"")) << "the frame stays whole";
  EXPECT_EQ(term.Text(25, 1, 80), Rule(U'╚', U'╝'));
  EXPECT_EQ(errors.Read(), "") << "a whole screen, a complete run: nothing to say";
}

TEST(TerminalEndToEnd, CtrlCOnATallTerminalLeavesTheCursorBelowTheFrame) {
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  command.rows = 30;
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_TRUE(term.Type("\x03"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(term.Cursor().row, 25);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
}

// Smaller than the screen: what fits is drawn, nothing scrolls, and once the
// run has ended one line on standard error says what was not shown (and why
// the run stopped, where that was out of sight).
struct SmallCase {
  const char* name;
  int rows, columns;
  std::vector<std::string> arguments;
  int status;
  const char* errors;
};
void PrintTo(const SmallCase& c, std::ostream* out) { *out << c.name; }

class SmallTerminalTest : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallTerminalTest, DrawsWhatFitsAndSaysSoAfterwards) {
  const SmallCase& c = GetParam();
  BoardFolder board;
  Command command = RolstatCommand(board.Path());
  command.arguments = c.arguments;
  command.rows = c.rows;
  command.columns = c.columns;
  StreamPipe errors(STDERR_FILENO);
  command.in_terminal = [&errors] { errors.Wire(); };
  TerminalScreen term(command);
  errors.Started();
  ASSERT_TRUE(term.started());
  if (c.status == 4) {
    // A key ends the countdown, typed once the program waits for it: typed
    // after the end, the terminal given back would echo it.
    ASSERT_TRUE(term.PumpUntil([&] {
      return term.Screen().find("out of range") != std::string::npos;
    })) << term.Screen();
    ASSERT_TRUE(WaitUntil([&] { return AsleepInAPoll(term.pid()); }))
        << "never asleep in the countdown's wait";
    ASSERT_TRUE(term.Type("x"));
  }
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), c.status);
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗', c.columns));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName, c.columns));
  EXPECT_EQ(term.lines_scrolled_off(), 0);
  EXPECT_EQ(term.Cursor().row, std::min(c.rows, 24) - 1);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(errors.Read(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SmallTerminalTest,
    testing::Values(
        SmallCase{"EightyByTwentyFour",
                  24,
                  80,
                  {"7"},
                  0,
                  "rolstat: terminal 80×24, screen 80×25: last row not shown\n"},
        SmallCase{"SixtyByTwentyOutOfRange",
                  20,
                  60,
                  {"99"},
                  4,
                  "rolstat: terminal 60×20, screen 80×25: last 5 rows and 20 columns not shown\n"
                  "rolstat: Conference 99 out of range.  Maximum is 20.\n"}),
    [](const testing::TestParamInfo<SmallCase>& info) { return info.param.name; });

TEST(TerminalEndToEnd, AResizedTerminalIsRedrawnWithWhatFits) {
  BoardFolder board;
  TerminalScreen term(RolstatCommand(board.Path()));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));

  term.Resize(20, 70);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(1, 1) == 0x2554u && EntryFieldShown(term); }))
      << "redrawn while the field waits";
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗', 70)) << "clipped, not wrapped";
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName, 70));
  EXPECT_EQ(term.Row(20), Inside(1, U"", 70));
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 62);
  EXPECT_EQ(term.lines_scrolled_off(), 0);

  term.Resize(25, 80);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(25, 79) == 0x255du; }));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName));
  ASSERT_TRUE(term.Type("7"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '7'; })) << "the field still works";
}

TEST(TerminalEndToEnd, CtrlCAtTheEntryFieldGivesTheTerminalBack) {
  BoardFolder board;
  TerminalScreen term(RolstatCommand(board.Path()));
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return EntryFieldShown(term); }));
  ASSERT_FALSE(Canonical(term.InputModes()));
  ASSERT_TRUE(term.Type("\x03"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(Canonical(term.InputModes()));
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗')) << "the screen stays";
}

// Output to a pipe: the final screen once, as plain text.
TEST(PipeEndToEnd, OutputIsTheFinalScreenAsTwentyFiveLinesOfText) {
  BoardFolder board;
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY names the program";
  const ProgramResult result = RunProgram({.arguments = {"7"}, .directory = board.Path()});
  ExpectCompleteRunAsText(result, board);
}

}  // namespace
}  // namespace rolstat
