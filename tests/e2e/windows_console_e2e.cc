// Runs the Windows build, rolstat.exe, under Wine on a board written into a
// scratch folder, in an 80 by 25 pseudo-terminal into which Wine's console
// draws, decoded by libvterm as a terminal shows it: the frame and its
// colours, the entry field's keys, Ctrl+C, the countdown, NO_COLOR, windows
// taller and smaller than the screen, the console's earlier lines kept, and
// the plain question with the screen going to a pipe. (How a run is started: e2e/windows_e2e.h.)

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_board.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "e2e/windows_e2e.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

// Palette indices as the terminal numbers them: Wine's console sends the
// console attributes as the 16 standard SGR colours.
constexpr int kBlue = 4, kBrightYellow = 11, kBrightCyan = 14, kWhite = 15;
const std::pair<int, int> kFinished{kBrightCyan, kBlue};  // the frame, banners, finished lines
const std::pair<int, int> kHighlight{kBrightYellow, kBlue};

bool EntryFieldShown(const TerminalScreen& term) {
  return term.Char(9, 63) == kPlaceholder && term.Char(9, 65) == kPlaceholder;
}

// Waits until the program shows the entry field; the screen when it does not.
::testing::AssertionResult ReachesTheEntryField(TerminalScreen& term) {
  if (!term.started()) return ::testing::AssertionFailure() << "not started";
  if (term.PumpUntil([&] { return EntryFieldShown(term); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no entry field:\n" << term.Screen();
}

std::string Placeholders(int count) { return Utf8(std::u32string(count, kPlaceholder)); }

// The frame and banners, as every run draws them first.
void ExpectFrame(const TerminalScreen& term) {
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(2), Inside(11, kBanner1));
  EXPECT_EQ(term.Row(3), Inside(21, kBanner2));
  EXPECT_EQ(term.Row(4), Inside(34, kBanner3));
  EXPECT_EQ(term.Row(5), Rule(U'╠', U'╣'));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.Colours(1, 1), kFinished);
  EXPECT_EQ(term.Colours(2, 12), kFinished) << "banner";
  EXPECT_EQ(term.Colours(5, 40), kFinished);
  EXPECT_EQ(term.Colours(15, 1), kFinished);
  EXPECT_EQ(term.Colours(15, 79), kFinished);
  EXPECT_EQ(term.Colours(25, 79), kFinished);
}

// The run's end as a user sees it: the cursor at column 1 of row 24, shown,
// nothing scrolled.
void ExpectHandedBack(const TerminalScreen& term) {
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_FALSE(term.alternate_screen_used());
  EXPECT_EQ(term.lines_scrolled_off(), 0);
}

// The entry field's keys as a terminal sends them (digits, Left, Del,
// Enter), through Wine's console to the program's key events; then the whole
// run on the worked example's board.
TEST(WindowsConsoleEndToEnd, TypedConferenceRunsToTheWorkedExampleReport) {
  BoardFolder board(ReportExampleBoard());
  TerminalScreen term(WineCommand(board.Path(), {}), kWineTiming);
  ASSERT_TRUE(ReachesTheEntryField(term));
  ExpectFrame(term);
  EXPECT_EQ(term.Row(6), Inside(29, U"Riverside Data Exchange"));
  EXPECT_EQ(term.Colours(6, 29), kHighlight);
  EXPECT_EQ(term.Colours(6, 51), kHighlight);
  EXPECT_EQ(term.Colours(6, 52), kFinished);
  EXPECT_EQ(term.Row(9), Inside(15, kPrompt + std::u32string(3, kPlaceholder)));
  EXPECT_EQ(term.Colours(9, 15), kHighlight);
  EXPECT_EQ(term.Colours(9, 65), kHighlight);
  for (const int row : {7, 8, 10, 24}) EXPECT_EQ(term.Row(row), Inside(1, U"")) << row;
  EXPECT_EQ(term.Cursor().row, 8);
  EXPECT_EQ(term.Cursor().col, 62) << "on the field's first cell";
  EXPECT_EQ(term.bells(), 0);

  ASSERT_TRUE(term.Type("12"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == '2'; }));
  ASSERT_TRUE(term.Type("34"));  // the field takes three digits: the fourth beeps
  ASSERT_TRUE(term.PumpUntil([&] { return term.bells() == 1; })) << "a full field beeps";
  EXPECT_EQ(term.Text(9, 63, 3), "123");
  EXPECT_EQ(term.Cursor().col, 65);
  ASSERT_TRUE(term.Type("\x1b[D"));  // Left deletes the last digit
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 65) == kPlaceholder; }));
  EXPECT_EQ(term.Text(9, 63, 3), "12" + Placeholders(1));
  EXPECT_EQ(term.Cursor().col, 64);
  ASSERT_TRUE(term.Type("\x1b[3~"));  // Del too
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 64) == kPlaceholder; }));
  EXPECT_EQ(term.Text(9, 63, 3), "1" + Placeholders(2));
  EXPECT_EQ(term.Cursor().col, 63);
  ASSERT_TRUE(term.Type("\x1b[D"));  // the last digit: the field starts over
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == kPlaceholder; }));
  EXPECT_EQ(term.Text(9, 63, 3), Placeholders(3));
  EXPECT_EQ(term.Cursor().col, 62);
  ASSERT_TRUE(term.Type("7"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '7'; }));
  ASSERT_TRUE(term.Type("\r"));

  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReportAtTheExamplesTime(board.Read("CONF007.RPT")), ExampleReport());

  // The finished screen.
  ExpectFrame(term);
  EXPECT_EQ(term.Row(6), Inside(29, U"Riverside Data Exchange"));
  EXPECT_EQ(term.Row(9), Inside(15, kPrompt + std::u32string(U"007")));
  EXPECT_EQ(term.Colours(9, 15), kFinished) << "prompt with the chosen conference";
  EXPECT_EQ(term.Colours(9, 65), kFinished);
  EXPECT_EQ(term.Row(11), Inside(26, U"Reading Conference Data: 007"));
  EXPECT_EQ(term.Colours(11, 26), kFinished);
  EXPECT_EQ(term.Text(13, 3, 74),
            "CONF     DESCRIPTION            Active    Low    High   Old Date  New Date");
  EXPECT_EQ(term.Text(14, 3, 74),
            "007  Programming Languages        143    1207    1349   03/14/93  11/02/93");
  EXPECT_EQ(term.Colours(14, 3), kFinished);
  EXPECT_EQ(term.Text(17, 24, 32), "  Reading User Selections:     6");
  EXPECT_EQ(term.Colours(17, 40), kFinished);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_EQ(term.Colours(20, 22), kHighlight);
  EXPECT_EQ(term.Colours(20, 58), kHighlight);
  for (const int row : {7, 8, 10, 12, 15, 16, 18, 19, 21, 22, 23, 24}) {
    EXPECT_EQ(term.Row(row), Inside(1, U"")) << row;
  }
  EXPECT_EQ(term.bells(), 1) << "only the full field beeped";
  ExpectHandedBack(term);
}

// Esc leaves the field with conference 0, though Wine's console gives the
// Esc key no character.
TEST(WindowsConsoleEndToEnd, EscAtTheEntryFieldSelectsConferenceZero) {
  BoardFolder board;
  TerminalScreen term(WineCommand(board.Path(), {}), kWineTiming);
  ASSERT_TRUE(ReachesTheEntryField(term));
  EXPECT_EQ(term.Row(6), Inside(kNameColumn, kShownName)) << "control bytes as glyphs";
  ASSERT_TRUE(term.Type("5"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == '5'; }));
  ASSERT_TRUE(term.Type("\x1b"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << term.Screen();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(9), Inside(15, kPrompt + std::u32string(U"000")));
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF000.RPT, is complete"));
  EXPECT_TRUE(board.Holds("CONF000.RPT"));
  ExpectHandedBack(term);
}

// Ctrl+C at the entry field: the console is given back first (the cursor at
// the start of row 24, shown), then the run ends as Windows ends a program
// stopped so, with STATUS_CONTROL_C_EXIT (0xC000013A), of which a POSIX exit
// status keeps the low byte.
TEST(WindowsConsoleEndToEnd, CtrlCAtTheEntryFieldGivesTheConsoleBack) {
  BoardFolder board;
  TerminalScreen term(WineCommand(board.Path(), {}), kWineTiming);
  ASSERT_TRUE(ReachesTheEntryField(term));
  ASSERT_TRUE(term.Type("\x03"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << term.Screen();
  EXPECT_EQ(WEXITSTATUS(status), 0x3a);
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗')) << "the screen stays";
  ExpectHandedBack(term);
}

// Started where no MAKEWILD.DAT is, and none along PATH: the short stop.
TEST(WindowsConsoleEndToEnd, MissingConfigurationStopsWithItsMessage) {
  HostTree empty;
  TerminalScreen term(WineCommand(empty.Root(), {"7"}), kWineTiming);
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << term.Screen();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ExpectFrame(term);
  EXPECT_EQ(term.Row(12), Inside(5, U"ERROR! MAKEWILD.DAT not found.  Is it in the current path?"));
  // The label's colours blink where the console takes VT sequences. Wine's
  // does not: it passes them on to the terminal but keeps their characters
  // in its cells and counts them in its idea of where the terminal's cursor
  // is, so that later output lands columns off. Steady, then.
  EXPECT_EQ(term.Colours(12, 5), kHighlight) << "the label in the console's yellow on blue";
  EXPECT_FALSE(term.Blinks(12, 5)) << "no VT sequence reached a console that does not take them";
  EXPECT_EQ(term.Colours(12, 12), kHighlight);
  EXPECT_EQ(term.Colours(12, 62), kHighlight);
  for (int row = 6; row <= 24; ++row) {
    if (row != 12) {
      EXPECT_EQ(term.Row(row), Inside(1, U"")) << row;
    }
  }
  EXPECT_EQ(term.bells(), 2) << "two tones";
  ExpectHandedBack(term);
  EXPECT_FALSE(std::filesystem::exists(empty.Path("CONF007.RPT")));
}

// A key during the countdown ends it (the program waits on the console for
// it, so Wine's console takes it from the terminal), and no echo of it lands
// in the screen. (That it ends then rather than after its 15 seconds is the
// wait's own test, on a clock of the test's: TimedWait.)
TEST(WindowsConsoleEndToEnd, AKeyEndsTheCountdown) {
  BoardFolder board;
  TerminalScreen term(WineCommand(board.Path(), {"99"}), kWineTiming);
  ASSERT_TRUE(term.started());
  const auto countdown_shown = [&] {
    return term.Screen().find("strike any key") != std::string::npos;
  };
  ASSERT_TRUE(term.PumpUntil(countdown_shown)) << term.Screen();
  EXPECT_NE(term.Screen().find("Conference 99 out of range.  Maximum is 20."), std::string::npos);
  const std::string before = term.Screen();
  ASSERT_TRUE(term.Type("q"));
  ASSERT_TRUE(term.PumpUntil([&] { return term.Ended(); })) << "the key did not end the countdown";
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(term.Screen(), before) << "the screen intact, the key echoed nowhere";
  ExpectHandedBack(term);
}

// NO_COLOR: the console's own colours (Wine sends grey on black as the
// terminal's default colours); white, for the board name, made intense.
TEST(WindowsConsoleEndToEnd, NoColorTakesTheConsolesOwnColours) {
  BoardFolder board;
  Command command = WineCommand(board.Path(), {});
  command.environment.push_back("NO_COLOR=1");
  TerminalScreen term(command, kWineTiming);
  ASSERT_TRUE(ReachesTheEntryField(term));
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Colours(1, 1), std::make_pair(-1, -1));
  EXPECT_EQ(term.Colours(15, 79), std::make_pair(-1, -1));
  EXPECT_EQ(term.Colours(6, kNameColumn), std::make_pair(kWhite, -1));
  ASSERT_TRUE(term.Type("\x1b"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Colours(11, 26), std::make_pair(-1, -1)) << "finished: the console's own";
  EXPECT_EQ(term.Colours(20, 22), std::make_pair(kWhite, -1));
  ExpectHandedBack(term);
}

// A window taller than the screen: the cursor ends below the frame.
TEST(WindowsConsoleEndToEnd, OnATallWindowTheCursorEndsBelowTheFrame) {
  BoardFolder board;
  Command command = WineCommand(board.Path(), {"7"});
  command.rows = 30;
  TerminalScreen term(command, kWineTiming);
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
  EXPECT_EQ(term.Row(25), Rule(U'╚', U'╝'));
  EXPECT_EQ(term.Cursor().row, 25);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_EQ(term.lines_scrolled_off(), 0);
}

// Earlier output in the console: thirty lines from the command prompt just
// before the run, as a session leaves them. The first frame moves them up
// into the buffer, which the terminal keeps as its scrollback, every one in
// order; the frame stands from the window's first row.
TEST(WindowsConsoleEndToEnd, TheFirstFrameKeepsTheEarlierLines) {
  BoardFolder board;
  std::string exe = "Z:" + Setting("ROLSTAT_WINDOWS_EXE");
  for (char& c : exe) c = c == '/' ? '\\' : c;
  Command command = WineCommand(board.Path(), {});
  command.arguments = {"cmd", "/c", "for /L %i in (1,1,30) do @echo earlier line %i",
                       "&",   exe,  "7"};
  TerminalScreen term(command, kWineTiming);
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> expected;
  for (int i = 1; i <= 30; ++i) expected.push_back("earlier line " + std::to_string(i));
  std::vector<std::string> kept;
  for (const std::string& line : term.scrolled_off()) {
    if (line.starts_with("earlier line ")) kept.push_back(line);
  }
  EXPECT_EQ(kept, expected) << term.Screen();
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(20), Inside(22, U"Output file: CONF007.RPT, is complete"));
}

// A window smaller than the screen: clipped, and a line on standard error
// afterwards; with the run stopped short, why.
TEST(WindowsConsoleEndToEnd, ASmallWindowIsClippedAndSaysSo) {
  HostTree empty;
  Command command = WineCommand(empty.Root(), {"7"});
  command.rows = 24;
  StreamPipe errors(STDERR_FILENO);
  command.in_terminal = [&errors] { errors.Wire(); };
  TerminalScreen term(command, kWineTiming);
  errors.Started();
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗'));
  EXPECT_EQ(term.Row(12), Inside(5, U"ERROR! MAKEWILD.DAT not found.  Is it in the current path?"));
  EXPECT_EQ(term.lines_scrolled_off(), 0);
  EXPECT_EQ(ProgramErrors(errors.Read()),
            "rolstat: terminal 80×24, screen 80×25: last row not shown\n"
            "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
}

// With the screen going to a pipe but the keys from the console, the entry
// field asks on a plain line of the console and echoes the digits there.
TEST(WindowsConsoleEndToEnd, TheQuestionIsAskedInAPlainLineWhenTheScreenGoesToAPipe) {
  BoardFolder board;
  Command command = WineCommand(board.Path(), {});
  StreamPipe screen(STDOUT_FILENO);
  command.in_terminal = [&screen] { screen.Wire(); };
  TerminalScreen term(command, kWineTiming);
  screen.Started();
  ASSERT_TRUE(term.started());
  const std::string question = Utf8(kPrompt);
  ASSERT_TRUE(term.PumpUntil([&] { return term.Screen().find(question) != std::string::npos; }))
      << term.Screen();
  ASSERT_TRUE(term.Type("4"));
  ASSERT_TRUE(term.PumpUntil([&] {
    return term.Screen().find(question + "4") != std::string::npos;
  })) << term.Screen();
  ASSERT_TRUE(term.Type("\x7f"));
  ASSERT_TRUE(
      term.PumpUntil([&] { return term.Screen().find(question + "4") == std::string::npos; }));
  ASSERT_TRUE(term.Type("7"));
  ASSERT_TRUE(term.PumpUntil([&] {
    return term.Screen().find(question + "7") != std::string::npos;
  })) << term.Screen();
  ASSERT_TRUE(term.Type("\r"));
  const int status = term.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ExpectCompleteRunAsText(
      {.exited = true, .status = WEXITSTATUS(status), .output = screen.Read(), .errors = ""},
      board);
}

}  // namespace
}  // namespace rolstat
