// rolstat.exe under Wine, started by `start /wait`, which gives it a console
// of its own (it is the only process on it) from a program that is not the
// desktop's shell, and waits in a job for it to end: as a scheduled task or
// any launcher would start it. The run must end on its own, with its report,
// and not wait for a key that nobody is there to press.

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_board.h"
#include "e2e/windows_e2e.h"

namespace rolstat {
namespace {

TEST(WindowsWindowHold, AStartThatIsNotTheDesktopsEndsWithoutWaiting) {
  BoardFolder board;
  const ProgramResult result =
      RunProgram({.arguments = {"start", "/wait", "Z:" + Setting("ROLSTAT_WINDOWS_EXE"), "7"},
                  .directory = board.Path(),
                  .program = Setting("ROLSTAT_WINE"),
                  .environment = ExampleWineEnvironment()},
                 kWineTiming.deadline_ms);
  ASSERT_FALSE(result.timed_out) << "the run waited for a key at its end";
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(board.Read("CONF007.RPT").find("SUMMARY STATISTICS:"), std::string::npos);
}

}  // namespace
}  // namespace rolstat
