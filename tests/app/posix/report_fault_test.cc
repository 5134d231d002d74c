// The report cannot be written or cannot be made, end to end with the real
// program: the matching failure screen, a clean end with status 4, the
// report kept as far as the device took it, and a terminal handed back as
// it was found.

#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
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

// A report of a little over 1,000 bytes.
board::Board ReportBoard() {
  return SmallBoard{.messages = NumberedMessages(100, 129, board::DayNumberOf(1993, 5, 12)),
                    .users = NumberedReaders("Rider", 14, 3, 100)}
      .Build();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The report of a run that nothing disturbs.
std::string CleanReport(const HostTree& tree) {
  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree.Root()});
  EXPECT_EQ(result.status, 0) << result.output;
  return FileBytes(tree.Path("CONF003.RPT"));
}

struct ReportFaultCase {
  const char* name;
  // Prepares the report's place; may give a file-size limit for the run.
  std::function<void(const HostTree&, std::optional<size_t>&)> arrange;
  std::vector<std::string> rows_20_to_23;
  // How much of the clean report ends up on disk; -1 when it is no file.
  long kept_bytes;
};
void PrintTo(const ReportFaultCase& c, std::ostream* os) { *os << c.name; }

class ReportFaultTest : public testing::TestWithParam<ReportFaultCase> {};

TEST_P(ReportFaultTest, EndsOnTheFailureScreenWithStatusFour) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  const ReportFaultCase& c = GetParam();
  HostTree tree;
  board::WriteBoard(tree.Root(), ReportBoard());
  const std::string clean = CleanReport(tree);
  ASSERT_GT(clean.size(), 1000u);
  std::filesystem::remove(tree.Path("CONF003.RPT"));
  std::optional<size_t> limit;
  c.arrange(tree, limit);

  // The key on stdin ends the countdown.
  const ProgramResult result = RunProgram(
      {.arguments = {"3"}, .directory = tree.Root(), .input = "x", .file_size_limit = limit});
  ASSERT_FALSE(result.timed_out);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 4);
  const std::vector<std::string> lines = ScreenLines(result.output);
  ASSERT_EQ(lines.size(), 25u) << result.output;
  for (int row = 20; row <= 23; ++row) {
    const std::string& expected = c.rows_20_to_23[static_cast<size_t>(row - 20)];
    const std::string& line = lines[static_cast<size_t>(row - 1)];
    if (expected.empty()) {
      EXPECT_EQ(line.find_first_not_of(" ", 3), line.rfind("\xE2\x95\x91"))
          << "row " << row << ": " << line;
    } else {
      EXPECT_NE(line.find(expected), std::string::npos) << "row " << row << ": " << line;
    }
  }
  if (c.kept_bytes >= 0) {
    ASSERT_TRUE(std::filesystem::is_regular_file(tree.Path("CONF003.RPT")));
    EXPECT_EQ(FileBytes(tree.Path("CONF003.RPT")),
              clean.substr(0, static_cast<size_t>(c.kept_bytes)));
  }
}

const std::vector<std::string> kSixtyOne = {
    "ERROR reading ALLUSERS.DAT", " ++ TRACEBACK: 61",
    ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<",
    " Program will terminate in 15 seconds - or strike any key "};

INSTANTIATE_TEST_SUITE_P(
    Faults, ReportFaultTest,
    testing::Values(
        // No room at all: the very first write of the report fails.
        ReportFaultCase{
            "FullDevice",
            [](const HostTree&, std::optional<size_t>& limit) { limit = 0; },
            // The heading's first line fails: the message file's step is still the one named.
            {"ERROR reading MSGS\\MSG003.DAT", " ++ TRACEBACK: 61",
             ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<",
             " Program will terminate in 15 seconds - or strike any key "},
            0},
        // A device that fills up part way: what fits is on disk, up to the byte.
        ReportFaultCase{"FileSizeLimit",
                        [](const HostTree&, std::optional<size_t>& limit) { limit = 1000; },
                        kSixtyOne, 1000},
        // No room, and the user file missing: the heading's failure ends the
        // run before the user file is looked for.
        ReportFaultCase{"FullDeviceWithoutUserFile",
                        [](const HostTree& tree, std::optional<size_t>& limit) {
                          limit = 0;
                          std::filesystem::remove(tree.Path("USERS/ALLUSERS.DAT"));
                        },
                        {"ERROR reading MSGS\\MSG003.DAT", " ++ TRACEBACK: 61",
                         ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<",
                         " Program will terminate in 15 seconds - or strike any key "},
                        0},
        ReportFaultCase{"ReportIsADirectory",
                        [](const HostTree& tree, std::optional<size_t>&) {
                          std::filesystem::create_directory(tree.Path("CONF003.RPT"));
                        },
                        {"ERROR reading MSGS\\MSG003.DAT", "",
                         "DOS REFUSES ACCESS TO TARGET FILE - CHECK DIRECTORY",
                         "Program will terminate in 15 seconds - or strike any key"},
                        -1}),
    [](const testing::TestParamInfo<ReportFaultCase>& info) { return info.param.name; });

// The program in a pseudo-terminal takes the terminal into raw mode for its
// keys and must give it back as it found it, on this exit as on any.
TEST(ReportFaultInTerminal, FullDeviceRestoresTheTerminal) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), ReportBoard());
  // No room for even the first byte of the report.
  ProgramTerminal program({.arguments = {"3"}, .directory = tree.Root(), .file_size_limit = 0});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.before().c_lflag & ICANON);
  ASSERT_TRUE(program.before().c_lflag & ECHO);

  ASSERT_TRUE(program.PumpUntil("strike any key")) << program.output();
  // While it counts down the terminal is the program's: raw, no echo.
  const termios during = program.Now();
  EXPECT_FALSE(during.c_lflag & ICANON);
  EXPECT_FALSE(during.c_lflag & ECHO);
  program.Type("x");
  const int status = program.WaitForEnd();
  ASSERT_NE(status, -1) << "the countdown did not take the key";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_NE(program.output().find("TRACEBACK: 61"), std::string::npos);

  const termios after = program.Now();
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(SameInputModes(after, program.before()));
}

}  // namespace
}  // namespace rolstat
