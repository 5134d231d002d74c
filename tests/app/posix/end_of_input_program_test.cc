// Input that ends, with the real program: at the conference question it is
// no answer (no conference, no report, a status of its own), while Esc and
// Enter still are.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bad_input_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

constexpr const char* kNoAnswer = "No conference number given: input ended.";
// Guards against a hang only; every check below waits for an event.
constexpr int kHangGuardMs = 60000;

struct QuestionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> input;  // none: /dev/null
  int status;
  const char* report;  // the one new file, or none
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class EndOfInputAtTheQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(EndOfInputAtTheQuestion, IsNoAnswerWhileEscAndEnterAre) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  const QuestionCase& c = GetParam();
  HostTree tree;
  board::WriteBoard(tree.Root(), AnyNumberBoard());
  const TreeContents before = ContentsOf(tree.Root());
  const ProgramResult result = RunProgram(
      {.arguments = c.arguments, .directory = tree.Root(), .input = c.input}, kHangGuardMs);
  ASSERT_FALSE(result.timed_out) << "the run hung at the question";
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, c.status);
  const std::vector<std::string> changed = ChangedPaths(before, ContentsOf(tree.Root()));
  const std::vector<std::string> lines = ScreenLines(result.output);
  ASSERT_EQ(lines.size(), 25u) << result.output;
  if (c.report == nullptr) {
    EXPECT_TRUE(changed.empty()) << "a file was left: " << testing::PrintToString(changed);
    // From column 5, inside the frame's left edge.
    EXPECT_TRUE(lines[11].starts_with(std::string("\u2551   ERROR! ") + kNoAnswer)) << lines[11];
    EXPECT_EQ(result.errors, std::string("rolstat: ") + kNoAnswer + "\n");
  } else {
    EXPECT_EQ(changed, std::vector<std::string>{c.report});
    EXPECT_NE(result.output.find(std::string("Output file: ") + c.report + ", is complete"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.errors, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, EndOfInputAtTheQuestion,
    // clang-format off
    testing::Values(
        // A typo in a script: the argument is no number, and nobody answers.
        QuestionCase{"Letters", {"abc"}, std::nullopt, 6, nullptr},
        QuestionCase{"Negative", {"-5"}, std::nullopt, 6, nullptr},
        QuestionCase{"DigitThenLetter", {"1a"}, std::nullopt, 6, nullptr},
        QuestionCase{"DigitThenLetterX", {"7x"}, std::nullopt, 6, nullptr},
        QuestionCase{"TwoArguments", {"7", "8"}, std::nullopt, 6, nullptr},
        QuestionCase{"NoArgument", {}, std::nullopt, 6, nullptr},
        QuestionCase{"NoArgumentEmptyPipe", {}, "", 6, nullptr},
        // Digits typed but never confirmed are no answer either.
        QuestionCase{"DigitWithoutEnter", {"abc"}, "7", 6, nullptr},
        // Esc, and Enter on the empty field, are answers: conference 0.
        QuestionCase{"EscThenEnd", {"abc"}, "\x1b", 0, "CONF000.RPT"},
        QuestionCase{"EnterOnTheEmptyFieldThenEnd", {"abc"}, "\r", 0, "CONF000.RPT"},
        QuestionCase{"DigitAndEnterThenEnd", {"abc"}, "2\n", 0, "CONF002.RPT"}),
    // clang-format on
    [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rolstat
