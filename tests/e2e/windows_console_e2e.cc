// Runs the Windows build, rolstat.exe, under Wine on a board written into a
// scratch folder: in an 80 by 25 pseudo-terminal, into which Wine's console
// draws, decoded by libvterm as a terminal shows it; and with its output
// going to a pipe. The clock is set by libfaketime to 14:05 on 11-04-1993,
// the worked example's, so that its report can be compared byte for byte.
// Without a libfaketime (ROLSTAT_FAKETIME empty) the runs keep the real clock
// and the report is compared but for the minute it was prepared in: Debian
// 12's libfaketime does not reach Wine's 32-bit side, which asks for the
// time through the 64-bit-time calls that it leaves alone.
//
// ctest sets ROLSTAT_WINDOWS_EXE (the program), ROLSTAT_WINE (the wine
// launcher), ROLSTAT_WINE_PREFIX (the Wine prefix, made before the first
// test) and ROLSTAT_FAKETIME (libfaketime, or empty).

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/help_and_version.h"
#include "e2e/e2e_board.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "e2e/wine_environment.h"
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

// A run's every wait is bounded: a Wine start takes about a second, the
// first one after the prefix was made a few more.
constexpr ScreenTiming kWineTiming{.deadline_ms = 30000, .settle_ms = 200};
constexpr int kPrefixDeadlineMs = 180000;

// The environment of a Wine run with the clock of the worked example, and
// the caller's `extra` variables.
std::vector<std::string> ExampleWineEnvironment(const std::vector<std::string>& extra = {}) {
  std::vector<std::string> environment = WineEnvironment({
      "LD_PRELOAD=" + Setting("ROLSTAT_FAKETIME"),
      "FAKETIME=@1993-11-04 14:05:00",
      // Only the time of day is set: timeouts and waits keep the real
      // monotonic clock, and file times stay as they are (Wine compares
      // them to see whether its prefix needs updating).
      "FAKETIME_DONT_FAKE_MONOTONIC=1",
      "NO_FAKE_STAT=1",
  });
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

// The report of a run, with the example's time when the clock was not set.
std::string ReportAtTheExamplesTime(const std::string& report) {
  return Setting("ROLSTAT_FAKETIME").empty() ? AtTheExamplesTime(report) : report;
}

Command WineCommand(const std::string& dir, const std::vector<std::string>& arguments) {
  Command command{.program = Setting("ROLSTAT_WINE"),
                  .arguments = {Setting("ROLSTAT_WINDOWS_EXE")},
                  .environment = ExampleWineEnvironment(),
                  .directory = dir};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return command;
}

// Makes the Wine prefix before the first test, so that no run meets Wine's
// slow first start or its messages about making the prefix.
class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* name : {"ROLSTAT_WINDOWS_EXE", "ROLSTAT_WINE", "ROLSTAT_WINE_PREFIX"}) {
      ASSERT_FALSE(Setting(name).empty()) << name << " is not set";
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(Setting("ROLSTAT_WINDOWS_EXE")))
        << Setting("ROLSTAT_WINDOWS_EXE") << " is not there";
    std::filesystem::create_directories(Setting("ROLSTAT_WINE_PREFIX"));
    const Command boot{.program = Setting("ROLSTAT_WINE"),
                       .arguments = {"wineboot", "--init"},
                       .environment = ExampleWineEnvironment(),
                       .directory = Setting("ROLSTAT_WINE_PREFIX")};
    // Its output goes nowhere: the Wine server it starts outlives it and
    // would hold on to a pipe of ctest's.
    const pid_t child = Start(boot, [] {
      const int none = open("/dev/null", O_RDWR);
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(none, fd);
    });
    ASSERT_GT(child, 0);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kPrefixDeadlineMs);
    int status = -1;
    while (waitpid(child, &status, WNOHANG) != child) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "wineboot did not finish within " << kPrefixDeadlineMs / 1000 << " s";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wineboot: " << status;
  }
};

// What the program wrote to standard error, without the dynamic loader's
// complaints about the clock's preload, which a 32-bit Wine beside the
// 64-bit one cannot take.
std::string ProgramErrors(const std::string& errors) {
  std::string kept;
  size_t start = 0;
  while (start < errors.size()) {
    size_t end = errors.find('\n', start);
    end = end == std::string::npos ? errors.size() : end + 1;
    const std::string line = errors.substr(start, end - start);
    if (!line.starts_with("ERROR: ld.so: ")) kept += line;
    start = end;
  }
  return kept;
}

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

// A key during the countdown ends it within a second (the program waits on
// the console for it, so Wine's console takes it from the terminal), and
// no echo of it lands in the screen.
TEST(WindowsConsoleEndToEnd, AKeyEndsTheCountdownWithinASecond) {
  BoardFolder board;
  TerminalScreen term(WineCommand(board.Path(), {"99"}), kWineTiming);
  ASSERT_TRUE(term.started());
  const auto countdown_shown = [&] {
    return term.Screen().find("strike any key") != std::string::npos;
  };
  ASSERT_TRUE(term.PumpUntil(countdown_shown)) << term.Screen();
  EXPECT_NE(term.Screen().find("Conference 99 out of range.  Maximum is 20."), std::string::npos);
  const std::string before = term.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the wait
  const auto typed = std::chrono::steady_clock::now();
  ASSERT_TRUE(term.Type("q"));
  std::chrono::steady_clock::time_point ended;
  ASSERT_TRUE(term.PumpUntil([&] {
    if (!term.Ended()) return false;
    ended = std::chrono::steady_clock::now();
    return true;
  })) << "the key did not end the countdown";
  EXPECT_LT(ended - typed, std::chrono::milliseconds(1000));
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

// Output to a pipe: the final screen once, as plain text, the control bytes
// of the board name shown as their glyphs.
TEST(WindowsPipeEndToEnd, OutputIsTheFinalScreenAsTwentyFiveLinesOfText) {
  BoardFolder board;
  const ProgramResult result = RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                                           .directory = board.Path(),
                                           .program = Setting("ROLSTAT_WINE"),
                                           .environment = ExampleWineEnvironment()},
                                          kWineTiming.deadline_ms);
  ExpectCompleteRunAsText(result, board);
}

// A run that stops short says why on standard error; the screen on standard
// output is the same as ever.
TEST(WindowsPipeEndToEnd, AStopSaysWhyOnStandardError) {
  HostTree empty;
  const ProgramResult stopped = RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                                            .directory = empty.Root(),
                                            .input = "",
                                            .program = Setting("ROLSTAT_WINE"),
                                            .environment = ExampleWineEnvironment()},
                                           kWineTiming.deadline_ms);
  ASSERT_TRUE(stopped.exited) << stopped.signal;
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(ProgramErrors(stopped.errors),
            "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n");
  const std::vector<std::string> lines = ScreenLines(stopped.output);
  ASSERT_EQ(lines.size(), 25u) << stopped.output;
  EXPECT_EQ(lines[11], WithoutTrailingBlanks(Inside(
                           5, U"ERROR! MAKEWILD.DAT not found.  Is it in the current path?")));

  BoardFolder board;
  const ProgramResult out_of_range =
      RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "99"},
                  .directory = board.Path(),
                  .input = "",
                  .program = Setting("ROLSTAT_WINE"),
                  .environment = ExampleWineEnvironment()},
                 kWineTiming.deadline_ms);
  ASSERT_TRUE(out_of_range.exited) << out_of_range.signal;
  EXPECT_EQ(out_of_range.status, 4);
  EXPECT_EQ(ProgramErrors(out_of_range.errors),
            "rolstat: Conference 99 out of range.  Maximum is 20.\n");
}

// -h and, as the system's own programs take it, /? give the usage.
TEST(WindowsPipeEndToEnd, HelpAnswersToDashHAndSlashQuestionMark) {
  HostTree tree;
  for (const char* argument : {"--help", "-h", "/?"}) {
    const ProgramResult result =
        RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), argument},
                    .directory = tree.Root(),
                    .input = "",
                    .program = Setting("ROLSTAT_WINE"),
                    .environment = ExampleWineEnvironment()},
                   kWineTiming.deadline_ms);
    ASSERT_TRUE(result.exited) << argument;
    EXPECT_EQ(result.status, 0) << argument;
    std::string output = result.output;
    std::erase(output, '\r');
    EXPECT_EQ(output, UsageText()) << argument;
  }
}

// A board copied from another machine: its files name their folders on
// drive C, which ROLSTAT_DRIVE_C maps to the folder the board now lies in,
// through Wine's drive Z: (the POSIX root); the message folder's name holds
// a code page 437 é. The report is the worked example all the same.
TEST(WindowsPipeEndToEnd, StoredDrivePathsAreFoundThroughTheDriveMapping) {
  board::Board copied = ReportExampleBoard();
  copied.config.user_path = "C:\\WC30\\USERS\\";
  for (board::ConferenceEntry& conference : copied.conferences) {
    conference.message_path = "C:\\WC30\\CAF\x82\\";
  }
  BoardFolder board(copied);
  // The writer names the folder with the stored byte; on this host it is
  // UTF-8, as Wine names it.
  std::filesystem::rename(board.Path() + "/WC30/CAF\x82", board.Path() + "/WC30/CAF\u00e9");
  std::string windows_path = "Z:" + board.Path();
  for (char& c : windows_path) c = c == '/' ? '\\' : c;

  const ProgramResult result =
      RunProgram({.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                  .directory = board.Path(),
                  .program = Setting("ROLSTAT_WINE"),
                  .environment = ExampleWineEnvironment({"ROLSTAT_DRIVE_C=" + windows_path})},
                 kWineTiming.deadline_ms);
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReportAtTheExamplesTime(board.Read("CONF007.RPT")), ExampleReport());
}

// A link by the report's name, as Wine shows it. The report's new file is
// renamed over the name, which replaces a hard link and a POSIX symbolic
// link alike as the names they are; a dangling one does not create its
// target. A symbolic link to a folder Wine shows as that folder, and a
// folder by the report's name is refused (failure 70): the link and the
// folder stay as they are.
struct WineLinkCase {
  const char* name;
  // Makes CONF007.RPT in the board's folder a link; `outside` is a folder
  // beside the board.
  void (*arrange)(const BoardFolder& board, const HostTree& outside);
  bool replaced;  // or refused
};

void LinkTo(const std::string& target, const BoardFolder& board) {
  ASSERT_EQ(symlink(target.c_str(), (board.Path() + "/CONF007.RPT").c_str()), 0) << target;
}

const WineLinkCase kWineLinkCases[] = {
    {"HardLinkToTheMessageFile",
     [](const BoardFolder& board, const HostTree&) {
       ASSERT_EQ(link((board.Path() + "/MSGS/MSG007.DAT").c_str(),
                      (board.Path() + "/CONF007.RPT").c_str()),
                 0);
     },
     true},
    {"SymbolicLinkToTheUserFile",
     [](const BoardFolder& board, const HostTree&) { LinkTo("USERS/ALLUSERS.DAT", board); }, true},
    {"SymbolicLinkToAnEmptyFolder",
     [](const BoardFolder& board, const HostTree& outside) {
       LinkTo(outside.Path("EMPTY"), board);
     },
     false},
    {"DanglingSymbolicLink",
     [](const BoardFolder& board, const HostTree& outside) {
       LinkTo(outside.Path("NEW.RPT"), board);
     },
     true},
};

// The runs go side by side: under Wine a key does not cut a refusal's
// 15-second countdown short.
TEST(WindowsPipeEndToEnd, ALinkByTheReportsNameIsReplacedOrRefusedAndNoOtherFileChanges) {
  struct Run {
    BoardFolder board;
    HostTree outside;
    TreeContents board_before;
    TreeContents outside_before;
    std::unique_ptr<ProgramProcess> process;
  };
  std::vector<std::unique_ptr<Run>> runs;
  for (const WineLinkCase& c : kWineLinkCases) {
    auto run = std::make_unique<Run>();
    run->outside.AddFile("NOTES.TXT", "the operator's own notes\r\n");
    run->outside.AddDirectory("EMPTY");
    c.arrange(run->board, run->outside);
    run->board_before = ContentsOf(run->board.Path());
    run->outside_before = ContentsOf(run->outside.Root());
    run->process = std::make_unique<ProgramProcess>(
        ProgramOptions{.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                       .directory = run->board.Path(),
                       .program = Setting("ROLSTAT_WINE"),
                       .environment = ExampleWineEnvironment()});
    runs.push_back(std::move(run));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const WineLinkCase& c = kWineLinkCases[i];
    Run& run = *runs[i];
    SCOPED_TRACE(c.name);
    const ProgramResult result = run.process->Wait(2 * kWineTiming.deadline_ms);
    const std::string report = run.board.Path() + "/CONF007.RPT";
    struct stat info {};
    ASSERT_EQ(lstat(report.c_str(), &info), 0);
    if (c.replaced) {
      ExpectCompleteRunAsText(result, run.board);
      EXPECT_EQ(ChangedPaths(run.board_before, ContentsOf(run.board.Path())),
                std::vector<std::string>{"CONF007.RPT"});
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
    } else {
      ASSERT_TRUE(result.exited) << result.signal;
      EXPECT_EQ(result.status, 4);
      EXPECT_NE(result.output.find("DOS REFUSES ACCESS TO TARGET FILE"), std::string::npos)
          << result.output;
      EXPECT_EQ(ChangedPaths(run.board_before, ContentsOf(run.board.Path())),
                std::vector<std::string>{});
      EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
    EXPECT_EQ(ChangedPaths(run.outside_before, ContentsOf(run.outside.Root())),
              std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace rolstat

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new rolstat::WinePrefix);
  return RUN_ALL_TESTS();
}
