// Keys end to end with the real program: a key typed before the start is
// kept for the countdown, a line of input on a pipe answers the entry field,
// and the end of input ends the countdown as a key would. (That the wait
// then ends at once rather than after its 15 seconds is the wait's own
// test, on a clock of the test's: TimedWait.)

#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "support/posix/program_terminal.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// Conferences 0 and 7, 9 the highest: 99 is out of range, which ends on the
// failure screen and its 15-second countdown.
board::Board LanternBoard() {
  const std::vector<board::MessageHeader> message = {
      {.number = 1, .date = board::DayNumberOf(1993, 6, 1)}};
  return SmallBoard{.conference = 7,
                    .messages = message,
                    .users = {{.name = "Ivy Lamp", .joined = {0, 7}}},
                    .other_conferences = {Conference(0, "Main", message)}}
      .Build();
}

TEST(TypedKeysProgram, EndOfInputEndsTheCountdown) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), LanternBoard());
  // Input from /dev/null, and from a pipe whose bytes are used up.
  for (const std::optional<std::string>& input :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    SCOPED_TRACE(input ? "an empty pipe" : "/dev/null");
    const ProgramResult result =
        RunProgram({.arguments = {"99"}, .directory = tree.Root(), .input = input});
    ASSERT_FALSE(result.timed_out) << "the countdown ran on after the end of input";
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.output.find("Conference 99 out of range.  Maximum is 9."), std::string::npos)
        << result.output;
  }
}

// A line piped in answers the entry field, whatever its line end.
TEST(TypedKeysProgram, ALineOnAPipeAnswersTheEntryField) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  for (const char* line : {"7\n", "7\r\n", "7\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(line)));
    HostTree tree;
    board::WriteBoard(tree.Root(), LanternBoard());
    const ProgramResult result = RunProgram({.directory = tree.Root(), .input = line});
    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("Output file: CONF007.RPT, is complete"), std::string::npos)
        << result.output;
  }
}

// Typed into the terminal before the program took it over: the key is kept
// and ends the countdown, and the terminal is left as it was found.
TEST(TypedKeysProgram, AKeyTypedAheadEndsTheCountdown) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), LanternBoard());
  ProgramTerminal program({.arguments = {"99"}, .directory = tree.Root(), .typed_ahead = "x"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.before().c_lflag & ICANON);
  const int status = program.WaitForEnd();
  ASSERT_NE(status, -1) << "the key typed ahead did not end the countdown";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_NE(program.output().find("strike any key"), std::string::npos) << program.output();
  EXPECT_TRUE(SameInputModes(program.Now(), program.before()));
}

// Off a live screen (TERM=dumb) the countdown is not silent: why the run
// stops and that a key ends the wait show as it begins, and the reason is
// not said a second time at the end.
TEST(TypedKeysProgram, TheCountdownOffALiveScreenSaysWhyAtOnce) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), LanternBoard());
  ProgramTerminal program({.arguments = {"99"}, .directory = tree.Root(), .term = "dumb"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.PumpUntil("ending in 15 seconds, or at once at any key")) << program.output();
  EXPECT_NE(program.output().find("rolstat: Conference 99 out of range.  Maximum is 9."),
            std::string::npos);
  ASSERT_TRUE(program.Type("x"));
  const int status = program.WaitForEnd();
  ASSERT_NE(status, -1) << "the key did not end the countdown";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  const std::string& output = program.output();
  const std::string reason = "rolstat: Conference 99 out of range.";
  EXPECT_EQ(output.find(reason), output.rfind(reason)) << output;
  EXPECT_TRUE(SameInputModes(program.Now(), program.before()));
}

}  // namespace
}  // namespace rolstat
