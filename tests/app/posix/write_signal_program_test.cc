// Writes that fail end to end with the real program: past the file-size
// limit (SIGXFSZ) the run ends on the failure screen with the terminal given
// back; a screen output nobody reads (SIGPIPE) ends only the screen, and the
// report is still made.

#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "support/posix/program_terminal.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

board::Board MeadowBoard() {
  return SmallBoard{.messages = NumberedMessages(1, 12, board::DayNumberOf(1993, 5, 2)),
                    .users = NumberedReaders("Gardener", 6, 3, 1)}
      .Build();
}

// The report's bytes with the minute it was prepared in blanked out, so that
// two runs a minute apart compare equal.
std::string ReportWithoutMinute(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string report = bytes.str();
  const size_t at = report.find("Report prepared: ");
  if (at != std::string::npos) report.replace(at, report.find('\r', at) - at, "Report prepared");
  return report;
}

TEST(WriteSignalProgram, FileSizeLimitEndsOnTheFailureScreenWithTheTerminalGivenBack) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), MeadowBoard());
  // No byte of the report may be written: its first write meets the limit,
  // which by default would end the process by SIGXFSZ.
  ProgramTerminal program({.arguments = {"3"}, .directory = tree.Root(), .file_size_limit = 0});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.PumpUntil("strike any key")) << program.output();
  ASSERT_TRUE(program.Type("x"));
  const int status = program.WaitForEnd();
  ASSERT_NE(status, -1) << "the countdown did not take the key";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_NE(program.output().find("TRACEBACK: 61"), std::string::npos) << program.output();

  const termios after = program.Now();
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(SameInputModes(after, program.before()));
  // Autowrap, off while the frame is drawn, is on again at the end.
  const std::string& output = program.output();
  const size_t off = output.rfind("\x1b[?7l");
  ASSERT_NE(off, std::string::npos);
  const size_t on = output.rfind("\x1b[?7h");
  EXPECT_TRUE(on != std::string::npos && on > off);
}

TEST(WriteSignalProgram, ClosedScreenPipeStillMakesTheWholeReport) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  board::WriteBoard(tree.Root(), MeadowBoard());
  const ProgramResult clean = RunProgram({.arguments = {"3"}, .directory = tree.Root()});
  ASSERT_TRUE(clean.exited);
  ASSERT_EQ(clean.status, 0) << clean.output;
  const std::string report = ReportWithoutMinute(tree.Path("CONF003.RPT"));
  ASSERT_NE(report.find("Gardener 5"), std::string::npos);
  std::filesystem::remove(tree.Path("CONF003.RPT"));

  const ProgramResult result =
      RunProgram({.arguments = {"3"}, .directory = tree.Root(), .output_closed = true});
  ASSERT_FALSE(result.timed_out);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReportWithoutMinute(tree.Path("CONF003.RPT")), report);
}

// The answer cannot be written there: status 1, not the end by SIGPIPE.
TEST(WriteSignalProgram, HelpAndVersionToAClosedPipeExitWithOne) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  for (const char* argument : {"--help", "--version"}) {
    HostTree tree;
    const ProgramResult result =
        RunProgram({.arguments = {argument}, .directory = tree.Root(), .output_closed = true});
    ASSERT_TRUE(result.exited) << argument << " ended by signal " << result.signal;
    EXPECT_EQ(result.status, 1) << argument;
  }
}

}  // namespace
}  // namespace rolstat
