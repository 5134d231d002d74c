// Memory running out, end to end. rolstat_failing_allocation is rolstat
// built with allocation functions that fail where ROLSTAT_FAIL_ALLOCATION
// asks (e2e/failing_allocation.cc): every allocation of a run is made to
// fail in turn, with the output going to a pipe, and a few in an 80 by 25
// pseudo-terminal, where the terminal must be given back. An abort of the
// real program gives the terminal back too.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <vterm.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e_board.h"
#include "e2e/rolstat_terminal.h"
#include "e2e/screen_text.h"
#include "e2e/terminal_screen.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

constexpr const char* kOutOfMemoryLine = "rolstat: not enough memory to go on\n";

std::string FailingProgram() {
  const char* path = std::getenv("ROLSTAT_FAILING_ALLOCATION_BINARY");
  return path == nullptr ? "" : path;
}

// This process's environment for a run, with `plan` as the allocations to
// fail ("" for none) and the count of a complete run written to `count_file`
// when that is given.
std::vector<std::string> RunEnvironment(const std::string& plan,
                                        const std::string& count_file = "") {
  std::vector<std::string> environment = EnvironmentWithout(
      {"TERM", "NO_COLOR", "ROLSTAT_FAIL_ALLOCATION", "ROLSTAT_COUNT_ALLOCATIONS"});
  environment.push_back("TERM=xterm-256color");
  if (!plan.empty()) environment.push_back("ROLSTAT_FAIL_ALLOCATION=" + plan);
  if (!count_file.empty()) environment.push_back("ROLSTAT_COUNT_ALLOCATIONS=" + count_file);
  return environment;
}

// rolstat_failing_allocation 7 in `dir`, in the pseudo-terminal; no core file.
Command FailingCommand(const std::string& dir, const std::string& plan,
                       const std::string& count_file = "") {
  Command command{.program = FailingProgram(), .arguments = {"7"}, .directory = dir};
  command.environment = RunEnvironment(plan, count_file);
  command.in_terminal = [] {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
  };
  return command;
}

ProgramOptions FailingPipeRun(const std::string& dir, const std::string& plan,
                              const std::string& count_file = "") {
  return ProgramOptions{.arguments = {"7"},
                        .directory = dir,
                        .program = FailingProgram(),
                        .environment = RunEnvironment(plan, count_file)};
}

// The allocations of a complete run: the count the program wrote to `file` in `board`.
long CountIn(const BoardFolder& board, const std::string& file) {
  const std::string text = board.Read(file);
  return text.empty() ? -1 : std::atol(text.c_str());
}

// The terminal as the program found it: its input modes, autowrap on, the
// cursor shown, the colours reset. Writes over the top rows to see it.
void ExpectTerminalGivenBack(TerminalScreen& term) {
  const termios now = term.InputModes();
  EXPECT_TRUE(Canonical(now));
  EXPECT_EQ(now.c_lflag, term.initial_modes().c_lflag);
  EXPECT_EQ(now.c_iflag, term.initial_modes().c_iflag);
  EXPECT_EQ(now.c_oflag, term.initial_modes().c_oflag);
  EXPECT_TRUE(term.cursor_visible());
  term.Show("\x1b[H" + std::string(82, 'x'));
  EXPECT_EQ(term.Char(2, 2), static_cast<uint32_t>('x')) << "autowrap is on";
  EXPECT_TRUE(DefaultColours(term.Cell(1, 1))) << "colours reset";
}

// The count of a complete run in the pseudo-terminal.
long CountOfATerminalRun() {
  BoardFolder board;
  TerminalScreen term(FailingCommand(board.Path(), "", board.Path() + "/allocations"));
  if (!term.started()) return -1;
  const int status = term.Wait();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return CountIn(board, "allocations");
}

// Every allocation of a run fails in turn, alone and with every later one:
// each run ends on one of its statuses with the line that says why, never
// by a signal. Runs go six at a time, each in a board of its own.
TEST(AllocationEndToEnd, EveryAllocationThatFailsEndsTheRunOnAStatus) {
  ASSERT_FALSE(FailingProgram().empty()) << "ROLSTAT_FAILING_ALLOCATION_BINARY names the program";
  BoardFolder counted;
  const ProgramResult complete =
      RunProgram(FailingPipeRun(counted.Path(), "", counted.Path() + "/allocations"));
  ASSERT_TRUE(complete.exited && complete.status == 0) << complete.errors;
  const long total = CountIn(counted, "allocations");
  ASSERT_GT(total, 0);

  constexpr int kAtOnce = 6;
  std::vector<std::unique_ptr<BoardFolder>> boards;
  for (int i = 0; i < kAtOnce; ++i) boards.push_back(std::make_unique<BoardFolder>());
  for (const char* mode : {"", "-"}) {
    int screens = 0, lines = 0;
    for (long first = 1; first <= total + 1; first += kAtOnce) {
      std::vector<std::unique_ptr<ProgramProcess>> runs;
      for (long n = first; n < first + kAtOnce && n <= total + 1; ++n) {
        const BoardFolder& board = *boards[static_cast<size_t>(n - first)];
        runs.push_back(std::make_unique<ProgramProcess>(
            FailingPipeRun(board.Path(), std::to_string(n) + mode)));
      }
      for (size_t i = 0; i < runs.size(); ++i) {
        const std::string plan = std::to_string(first + static_cast<long>(i)) + mode;
        const ProgramResult result = runs[i]->Wait();
        ASSERT_TRUE(result.exited) << plan << ": ended by signal " << result.signal << "\n"
                                   << result.errors;
        switch (result.status) {
          case 0:  // a nothrow request refused: the run does without
            EXPECT_EQ(result.errors, "") << plan;
            EXPECT_TRUE(boards[i]->Holds("CONF007.RPT")) << plan;
            break;
          case 4: {  // the fatal-error screen, failure 7
            ++screens;
            EXPECT_TRUE(result.errors.starts_with("rolstat: Not enough memory"))
                << plan << ": " << result.errors;
            EXPECT_TRUE(result.errors.ends_with(" (failure 7)\n")) << plan << ": " << result.errors;
            const std::vector<std::string> screen = ScreenLines(result.output);
            ASSERT_EQ(screen.size(), 25u) << plan << ":\n" << result.output;
            EXPECT_NE(screen[19].find("Not enough memory"), std::string::npos)
                << plan << ": " << screen[19];
            EXPECT_NE(screen[20].find(" ++ TRACEBACK: 7"), std::string::npos)
                << plan << ": " << screen[20];
            break;
          }
          case 5:  // not even that could be shown
            ++lines;
            EXPECT_EQ(result.errors, kOutOfMemoryLine) << plan;
            break;
          default:
            ADD_FAILURE() << plan << ": status " << result.status << "\n" << result.errors;
        }
      }
    }
    // Memory gone for good leaves no screen to show; a single refusal mostly does.
    if (*mode == '-') {
      EXPECT_EQ(screens, 0);
      EXPECT_GE(lines, total - 1);
    } else {
      EXPECT_GT(screens, total / 4);
    }
  }
}

// A request refused in the middle of the run, the rest of memory there:
// the fatal-error screen names the step and failure 7, counts down, and a
// key ends it with status 4 and the terminal given back.
TEST(AllocationEndToEnd, ARefusedAllocationInATerminalEndsOnTheFatalErrorScreen) {
  const long total = CountOfATerminalRun();
  ASSERT_GT(total, 0) << "ROLSTAT_FAILING_ALLOCATION_BINARY names the program";
  for (const long n : {total / 3, total / 2}) {
    BoardFolder board;
    TerminalScreen term(FailingCommand(board.Path(), std::to_string(n) + "+"));
    ASSERT_TRUE(term.started());
    const auto counting_down = [&] {
      return term.Row(23).find("Program will terminate") != std::string::npos;
    };
    ASSERT_TRUE(term.PumpUntil(counting_down)) << n << ":\n" << term.Screen();
    EXPECT_NE(term.Row(20).find("Not enough memory"), std::string::npos)
        << n << ": " << term.Row(20);
    EXPECT_NE(term.Row(21).find(" ++ TRACEBACK: 7"), std::string::npos)
        << n << ": " << term.Row(21);
    EXPECT_FALSE(Canonical(term.InputModes())) << "raw input while it counts down";
    ASSERT_TRUE(term.Type(" "));
    const int status = term.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << n << ": " << status;
    EXPECT_EQ(WEXITSTATUS(status), 4) << n;
    EXPECT_EQ(term.Cursor().row, 23);
    EXPECT_EQ(term.Cursor().col, 0);
    ExpectTerminalGivenBack(term);
  }
}

// Memory gone for good in the middle of the run, or an exception of a kind
// the run does not know: no screen can be shown, so the terminal is given
// back, a line says why and the status is 5.
TEST(AllocationEndToEnd, AFailureNoScreenCanShowGivesTheTerminalBackWithALine) {
  const long total = CountOfATerminalRun();
  ASSERT_GT(total, 0) << "ROLSTAT_FAILING_ALLOCATION_BINARY names the program";
  struct Case {
    std::string plan;
    std::string line;
  };
  const std::vector<Case> cases = {
      {std::to_string(total / 4) + "-", kOutOfMemoryLine},
      {std::to_string(total / 2) + "-", kOutOfMemoryLine},
      {std::to_string(total * 3 / 4) + "-", kOutOfMemoryLine},
      {std::to_string(total / 2) + "!",
       "rolstat: stopped by an internal error: refused by the test\n"},
  };
  for (const Case& c : cases) {
    BoardFolder board;
    TerminalScreen term(FailingCommand(board.Path(), c.plan));
    ASSERT_TRUE(term.started());
    const int status = term.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << c.plan << ": " << status;
    EXPECT_EQ(WEXITSTATUS(status), 5) << c.plan;
    // The line comes after the terminal was given back: at the start of row
    // 24, in the terminal's own colours.
    std::string line = c.line;
    line.replace(line.size() - 1, 1, "\r\n");
    EXPECT_TRUE(term.received().ends_with(std::string("\x1b[0m\x1b[?7h\x1b[?25h\x1b[24;1H") + line))
        << c.plan << ": "
        << term.received().substr(term.received().size() > 120 ? term.received().size() - 120 : 0);
    ExpectTerminalGivenBack(term);
  }
}

// An abort (SIGABRT: abort(), std::terminate) gives the terminal back
// before the process ends by that signal.
TEST(AllocationEndToEnd, AnAbortGivesTheTerminalBack) {
  BoardFolder board;
  const char* program = std::getenv("ROLSTAT_BINARY");
  ASSERT_NE(program, nullptr) << "ROLSTAT_BINARY names the program";
  Command command = FailingCommand(board.Path(), "");
  command.program = program;
  command.arguments.clear();
  TerminalScreen term(command);
  ASSERT_TRUE(term.started());
  ASSERT_TRUE(term.PumpUntil([&] { return term.Char(9, 63) == kPlaceholder; }))
      << "the entry field";
  ASSERT_FALSE(Canonical(term.InputModes()));
  ASSERT_EQ(kill(term.pid(), SIGABRT), 0);
  const int status = term.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_EQ(term.Cursor().row, 23);
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_EQ(term.Row(1), Rule(U'╔', U'╗')) << "the screen stays";
  ExpectTerminalGivenBack(term);
}

}  // namespace
}  // namespace rolstat
