// Bad input given to the real program: huge and junk arguments, floods of
// bytes on standard input. Each run ends where the rules say.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/bad_input_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"

namespace rolstat {
namespace {

// The real program, given such arguments and keys on a pipe.
struct ProgramCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string keys;
  int status;
  const char* row9;   // the end of screen row 9 (the prompt and the code)
  const char* row20;  // text on row 20
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class BadArgumentsProgramTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(BadArgumentsProgramTest, EndsWhereTheRulesSay) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  const ProgramCase& c = GetParam();
  HostTree tree;
  board::Board board = AnyNumberBoard();
  board.config.max_conference = 9;
  board::WriteBoard(tree.Root(), board);
  const ProgramResult result =
      RunProgram({.arguments = c.arguments, .directory = tree.Root(), .input = c.keys});
  ASSERT_FALSE(result.timed_out);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, c.status);
  const std::vector<std::string> lines = ScreenLines(result.output);
  ASSERT_EQ(lines.size(), 25u) << result.output;
  EXPECT_NE(lines[8].find(c.row9), std::string::npos) << lines[8];
  EXPECT_NE(lines[19].find(c.row20), std::string::npos) << lines[19];
}

std::vector<std::string> JunkArguments(size_t count, size_t length) {
  std::mt19937 random(99);
  std::vector<std::string> arguments(count);
  for (std::string& argument : arguments) {
    argument.resize(length);
    for (char& c : argument) c = static_cast<char>(1 + random() % 255);
    argument[0] = '\xfe';  // never a digit or a blank at the start
  }
  return arguments;
}

// Random bytes typed into the field, then three deletes, a digit and Enter.
// None of them is Enter or Esc, and none a digit: a digit on a full field
// sounds a tone, and tones take their full time, so thousands of them would
// only make the run long.
std::string FloodOfBytes(uint32_t seed) {
  std::mt19937 random(seed);
  std::string keys;
  while (keys.size() < 20000) {
    const char c = static_cast<char>(random() % 256);
    if (c != '\r' && c != '\n' && c != '\x1b' && (c < '0' || c > '9')) keys += c;
  }
  return keys +
         "qqqq\x08\x08\x08"
         "5\r";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadArgumentsProgramTest,
    // clang-format off
    testing::Values(
        ProgramCase{"DigitsBeforeAHugeTail", {"007" + std::string(100000, 'A')}, "", 0,
                    "number: 007", "Output file: CONF007.RPT, is complete"},
        ProgramCase{"HugeRunOfDigitsIsOutOfRange", {std::string(100000, '9')}, "x", 4,
                    "number:", "Conference 999 out of range.  Maximum is 9."},
        ProgramCase{"HighBytesGoToTheField", {"\xff\xfe\xfd", "\x01\x02"}, "3\r", 0,
                    "number: 003", "Output file: CONF003.RPT, is complete"},
        ProgramCase{"HugeJunkArgumentGoesToTheField", JunkArguments(1, 100000), "2\r", 0,
                    "number: 002", "Output file: CONF002.RPT, is complete"},
        ProgramCase{"ManyJunkArgumentsGoToTheField", JunkArguments(2000, 40), "1\r", 0,
                    "number: 001", "Output file: CONF001.RPT, is complete"},
        ProgramCase{"FloodOfBytesOnStdin", {}, FloodOfBytes(1), 0, "number: 005",
                    "Output file: CONF005.RPT, is complete"},
        ProgramCase{"AnotherFloodOfBytesOnStdin", {"\xff"}, FloodOfBytes(2), 0, "number: 005",
                    "Output file: CONF005.RPT, is complete"}),
    // clang-format on
    [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rolstat
