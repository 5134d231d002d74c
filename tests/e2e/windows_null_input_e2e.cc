// rolstat.exe under Wine with its keys from the NUL device, in an 80 by 25
// pseudo-terminal into which Wine's console draws: NUL is input that has
// ended, so the fatal-error screen's countdown ends once it is shown, as it
// does for an empty file. (That it ends then rather than after its 15
// seconds is the wait's own test, on a clock of the test's: TimedWait.)
//
// ctest sets ROLSTAT_WINDOWS_EXE (the program), ROLSTAT_WINE (the wine
// launcher) and ROLSTAT_WINE_PREFIX (a Wine prefix of the program's kind,
// made before this test runs).

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/e2e_board.h"
#include "e2e/terminal_screen.h"
#include "e2e/wine_environment.h"

namespace rolstat {
namespace {

constexpr ScreenTiming kWineTiming{.deadline_ms = kHangGuardMs, .settle_ms = 200};

struct NullInput {
  const char* name;
  Command command;
};

// The two ways NUL becomes standard input: a Command Prompt's `<NUL`, and
// the POSIX null device that Wine turns into its NUL device.
std::vector<NullInput> NullInputs(const std::string& dir) {
  const std::string exe = Setting("ROLSTAT_WINDOWS_EXE");
  Command from_cmd{.program = Setting("ROLSTAT_WINE"),
                   .arguments = {"cmd", "/c", "Z:" + exe + " 99 <NUL"},
                   .environment = WineEnvironment(),
                   .directory = dir};
  Command from_dev_null{.program = Setting("ROLSTAT_WINE"),
                        .arguments = {exe, "99"},
                        .environment = WineEnvironment(),
                        .directory = dir};
  from_dev_null.in_terminal = [] {
    const int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
  };
  return {{"cmd /c rolstat.exe 99 <NUL", from_cmd},
          {"wine rolstat.exe 99 </dev/null", from_dev_null}};
}

TEST(WindowsNullInput, EndsTheCountdownOnceItIsShown) {
  for (const char* name : {"ROLSTAT_WINDOWS_EXE", "ROLSTAT_WINE", "ROLSTAT_WINE_PREFIX"}) {
    ASSERT_FALSE(Setting(name).empty()) << name << " is not set";
  }
  BoardFolder board;
  for (NullInput& input : NullInputs(board.Path())) {
    TerminalScreen term(input.command, kWineTiming);
    ASSERT_TRUE(term.started()) << input.name;
    const auto countdown_shown = [&] {
      return term.Screen().find("strike any key") != std::string::npos;
    };
    ASSERT_TRUE(term.PumpUntil(countdown_shown)) << input.name << ":\n" << term.Screen();
    EXPECT_NE(term.Screen().find("Conference 99 out of range.  Maximum is 20."), std::string::npos)
        << input.name;
    ASSERT_TRUE(term.PumpUntil([&] { return term.Ended(); }))
        << input.name << ": still counting down";
    const int status = term.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << input.name << ": " << status;
    EXPECT_EQ(WEXITSTATUS(status), 4) << input.name;
    // The run's end as ever: the countdown line left on the screen, the
    // cursor at the start of row 24.
    EXPECT_NE(term.Row(23).find("Program will terminate in 15 seconds - or strike any key"),
              std::string::npos)
        << input.name << ":\n"
        << term.Screen();
    EXPECT_EQ(term.Cursor().row, 23) << input.name;
    EXPECT_EQ(term.Cursor().col, 0) << input.name;
  }
}

}  // namespace
}  // namespace rolstat
