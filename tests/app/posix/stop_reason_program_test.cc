// A run that stops short with its screen going to a pipe also says why, in
// one line on standard error; the final screen on standard output stays
// exactly what the same run shows in-process. A countdown whose keys come
// from a pipe that stays open says it as the wait begins, not after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "platform/common/frame_composer.h"
#include "support/board_run.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// Conference 4 has a record but no message path.
board::Board ChessBoard() {
  return SmallBoard{.highest_conference = 10,
                    .other_conferences = {{.number = 4, .description = "Closed"}}}
      .Build();
}

struct StopCase {
  const char* name;
  const char* argument;
  const char* removed;     // a file of the board taken away, relative to it
  bool directory_instead;  // and a directory of its name put there
  int status;
  const char* errors;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopReasonProgramTest : public testing::TestWithParam<StopCase> {};

TEST_P(StopReasonProgramTest, SaysWhyOnStandardErrorAndKeepsTheScreen) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set";
  const StopCase& c = GetParam();
  HostTree tree;
  board::WriteBoard(tree.Root(), ChessBoard());
  BoardRun in_process;
  in_process.Install(ChessBoard());
  if (*c.removed) {
    std::filesystem::remove(tree.Path(c.removed));
    in_process.files.Remove(std::string(kBoardDirectory) + "/" + c.removed);
    if (c.directory_instead) {
      tree.AddDirectory(c.removed);
      in_process.files.AddDirectory(std::string(kBoardDirectory) + "/" + c.removed);
    }
  }
  ASSERT_EQ(in_process.Run(c.argument), c.status);

  // Input ends at once: a countdown does not wait.
  const ProgramResult result =
      RunProgram({.arguments = {c.argument}, .directory = tree.Root(), .input = ""});
  ASSERT_TRUE(result.exited) << result.signal;
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.errors, c.errors);
  ASSERT_TRUE(in_process.terminal.finished_screen().has_value());
  EXPECT_EQ(result.output, ScreenText(*in_process.terminal.finished_screen()))
      << "the screen as ever";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StopReasonProgramTest,
    testing::Values(
        StopCase{"Complete", "3", "", false, 0, ""},
        StopCase{"NoConfiguration", "3", "MAKEWILD.DAT", false, 1,
                 "rolstat: MAKEWILD.DAT not found.  Is it in the current path?\n"},
        StopCase{"NoUserFile", "3", "USERS/ALLUSERS.DAT", false, 2,
                 "rolstat: UNABLE TO LOCATE ALLUSERS.DAT - check MAKEWILD path info.\n"},
        StopCase{"MessageFileUnreadable", "3", "MSGS/MSG003.DAT", true, 3,
                 "rolstat: ECode error: 261 while reading MSGS\\MSG003.DAT\n"},
        StopCase{"OutOfRange", "11", "", false, 4,
                 "rolstat: Conference 11 out of range.  Maximum is 10.\n"},
        StopCase{"Missing", "4", "", false, 4, "rolstat: Conference 004 does not exist.\n"}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Keys from a pipe kept open (a job runner's, a remote shell's), the screen
// off a terminal: the reason is said as the countdown starts. Standard
// error shares standard output's pipe, so the order tells when it came: on
// its own, before the final screen, which comes only once the wait is over;
// and once only, without the hint about a key, as none can be typed.
TEST(PipedCountdown, SaysWhyAsTheWaitBegins) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), SmallBoard{}.Build());
  ProgramProcess program({.arguments = {"-c", "exec \"$0\" \"$@\" 2>&1", ProgramPath(), "99"},
                          .directory = tree.Root(),
                          .input_kept_open = true,
                          .program = "/bin/sh"});
  ASSERT_TRUE(program.started());
  const std::string reason = "rolstat: Conference 99 out of range.  Maximum is 9.\n";
  ASSERT_TRUE(program.OutputShows(reason, kHangGuardMs)) << program.so_far().output;
  // The screen's text is written at the end of the run, so none of it may
  // stand before the reason.
  EXPECT_EQ(program.so_far().output.find(reason), 0u) << "the reason came only after the wait:\n"
                                                      << program.so_far().output;
  program.EndInput();  // which ends the wait as a key would
  const ProgramResult result = program.Wait(kHangGuardMs);
  ASSERT_FALSE(result.timed_out) << "the countdown did not end at the end of input";
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 4);
  const std::string& output = result.output;
  EXPECT_EQ(output.find(reason), output.rfind(reason)) << output;
  EXPECT_EQ(output.find("rolstat: ending in"), std::string::npos) << output;
  const std::vector<std::string> lines = ScreenLines(output.substr(reason.size()));
  ASSERT_EQ(lines.size(), 25u) << output;
  EXPECT_NE(lines[22].find("Program will terminate in 15 seconds - or strike any key"),
            std::string::npos)
      << lines[22];
}

}  // namespace
}  // namespace rolstat
