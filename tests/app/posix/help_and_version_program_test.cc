// --help and --version given to the real program: the answer alone on
// standard output; every other text keeps the conference rule.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/argument_text_from.h"
#include "app/help_and_version.h"
#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// The real program: the answer and nothing else on standard output (off a
// terminal any screen would follow it as 25 lines of text), and no report.
TEST(HelpOrVersionProgram, AnswersWithoutTheScreen) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"--help", UsageText()}, {"-h", UsageText()}, {"--version", VersionText()}};
  for (const auto& [argument, answer] : cases) {
    HostTree tree;
    const ProgramResult result = RunProgram({.arguments = {argument}, .directory = tree.Root()});
    ASSERT_TRUE(result.exited) << argument;
    EXPECT_EQ(result.status, 0) << argument;
    EXPECT_EQ(result.output, answer) << argument;
  }
}

TEST(HelpOrVersionProgram, AnyOtherTextKeepsTheConferenceRule) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set";
  const std::vector<board::MessageHeader> message = {
      {.number = 1, .date = board::DayNumberOf(1993, 2, 1)}};
  const board::Board b = SmallBoard{.conference = 7,
                                    .messages = message,
                                    .users = {{.name = "Al Bright", .joined = {0, 7}}},
                                    .other_conferences = {Conference(0, "Main", message)}}
                             .Build();
  // "--help 7" has no digits in front: the entry field asks, and Enter on
  // the empty field leaves it with conference 0. "007 --help" selects 7.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--help", "7"}, "CONF000.RPT"},
      {{"--version", "x"}, "CONF000.RPT"},
      {{"007", "--help"}, "CONF007.RPT"},
      // "/?" is no switch on this host.
      {{"/?"}, "CONF000.RPT"}};
  for (const auto& [arguments, report] : cases) {
    SCOPED_TRACE(ArgumentTextFrom(arguments));
    HostTree tree;
    board::WriteBoard(tree.Root(), b);
    const ProgramResult result =
        RunProgram({.arguments = arguments, .directory = tree.Root(), .input = "\r"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> screen = ScreenLines(result.output);
    EXPECT_EQ(screen.size(), 25u);
    EXPECT_NE(result.output.find("Output file: " + report + ", is complete"), std::string::npos);
  }
}

}  // namespace
}  // namespace rolstat
