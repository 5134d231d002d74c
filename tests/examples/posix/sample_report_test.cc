// The worked example from the real program: rolstat run for conference 7 on
// the sample board (ROLSTAT_SAMPLE_BOARD, which ctest sets) writes the
// example's report byte for byte, but for the minute it was prepared in. A
// cross build runs it under its emulator on the board this host wrote, when
// it is given one, so an ARM or big-endian program is held to the same bytes
// from the same little-endian records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

TEST(SampleBoardProgram, WritesTheWorkedExample) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  const char* board = std::getenv("ROLSTAT_SAMPLE_BOARD");
  ASSERT_TRUE(board != nullptr &&
              std::filesystem::is_regular_file(std::filesystem::path(board) / "MAKEWILD.DAT"))
      << "ROLSTAT_SAMPLE_BOARD names no board (run the tests through ctest)";
  HostTree tree;
  std::filesystem::copy(board, tree.Root(), std::filesystem::copy_options::recursive);

  const ProgramResult result = RunProgram({.arguments = {"7"}, .directory = tree.Root()});
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("Output file: CONF007.RPT, is complete"), std::string::npos)
      << result.output;

  EXPECT_EQ(AtTheExamplesTime(board::reader::FileBytes(tree.Path("CONF007.RPT"))), ExampleReport());
}

}  // namespace
}  // namespace rolstat
