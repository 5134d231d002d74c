// rolstat.exe under Wine, started by Wine's loader from a pseudo-terminal:
// its console is that terminal, and it is the only process on it, so by
// the console's count alone the window would be the program's own. It was
// not started from the desktop, though, and its console window is not
// shown: as a scheduled task or any other launcher, it must end on its own,
// with its report, and not wait for a key that nobody is there to press.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_board.h"
#include "e2e/terminal_screen.h"
#include "e2e/windows_e2e.h"

namespace rolstat {
namespace {

TEST(WindowsWindowHold, AConsoleOfItsOwnNotFromTheDesktopEndsWithoutWaiting) {
  BoardFolder board;
  TerminalScreen term(WineCommand(board.Path(), {"7"}), kWineTiming);
  ASSERT_TRUE(term.started());
  const int status = term.Wait();
  ASSERT_NE(status, -1) << "the run waited at its end:\n" << term.Screen();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(term.Screen().find("Press any key to close this window."), std::string::npos)
      << term.Screen();
  EXPECT_NE(board.Read("CONF007.RPT").find("SUMMARY STATISTICS:"), std::string::npos);
}

}  // namespace
}  // namespace rolstat
