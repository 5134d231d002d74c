// A link by the report's name, end to end with the real program: the link
// is replaced by a report file of its own and whatever it pointed to, a
// board file or a file elsewhere, keeps every byte.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

struct ReportLinkCase {
  const char* name;
  // Makes CONF003.RPT in the board folder a link; `outside` is a folder of
  // its own beside the board.
  std::function<void(const HostTree& board, const HostTree& outside)> arrange;
};
void PrintTo(const ReportLinkCase& c, std::ostream* os) { *os << c.name; }

class ReportLinkTest : public testing::TestWithParam<ReportLinkCase> {};

TEST_P(ReportLinkTest, TheLinkIsReplacedAndWhatItPointsToKeepsItsBytes) {
  ASSERT_FALSE(ProgramPath().empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
  HostTree tree;
  HostTree outside;
  board::WriteBoard(tree.Root(), CrossingBoard());
  outside.AddFile("NOTES.TXT", "the operator's own notes\r\n");
  const ProgramResult clean = RunProgram({.arguments = {"3"}, .directory = tree.Root()});
  ASSERT_EQ(clean.status, 0) << clean.output;
  const std::string report = board::reader::FileBytes(tree.Path("CONF003.RPT"));
  ASSERT_GT(report.size(), 500u);
  std::filesystem::remove(tree.Path("CONF003.RPT"));

  GetParam().arrange(tree, outside);
  const TreeContents board_before = ContentsOf(tree.Root());
  const TreeContents outside_before = ContentsOf(outside.Root());
  ASSERT_TRUE(board_before.count("USERS/ALLUSERS.DAT") && board_before.count("MSGS/MSG003.DAT"));

  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree.Root()});
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Output file: CONF003.RPT, is complete"), std::string::npos)
      << result.output;

  // Of all the board's folder only the report changed, and nothing outside.
  EXPECT_EQ(ChangedPaths(board_before, ContentsOf(tree.Root())),
            std::vector<std::string>{"CONF003.RPT"});
  EXPECT_EQ(ChangedPaths(outside_before, ContentsOf(outside.Root())), std::vector<std::string>{});
  struct stat info {};
  ASSERT_EQ(lstat(tree.Path("CONF003.RPT").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_nlink, 1u);
  EXPECT_EQ(WithoutPreparedLine(board::reader::FileBytes(tree.Path("CONF003.RPT"))),
            WithoutPreparedLine(report));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReportLinkTest,
    testing::Values(ReportLinkCase{"SymbolicLinkToTheUserFile",
                                   [](const HostTree& tree, const HostTree&) {
                                     std::filesystem::create_symlink("USERS/ALLUSERS.DAT",
                                                                     tree.Path("CONF003.RPT"));
                                   }},
                    ReportLinkCase{"HardLinkToTheMessageFile",
                                   [](const HostTree& tree, const HostTree&) {
                                     std::filesystem::create_hard_link(tree.Path("MSGS/MSG003.DAT"),
                                                                       tree.Path("CONF003.RPT"));
                                   }},
                    // Removed as the link it is, never as the folder it points to.
                    ReportLinkCase{"SymbolicLinkToTheUserFolder",
                                   [](const HostTree& tree, const HostTree&) {
                                     std::filesystem::create_directory_symlink(
                                         "USERS", tree.Path("CONF003.RPT"));
                                   }},
                    // Followed, it would create its target outside the board's folder.
                    ReportLinkCase{"DanglingLink",
                                   [](const HostTree& tree, const HostTree& outside) {
                                     std::filesystem::create_symlink(outside.Path("NEW.RPT"),
                                                                     tree.Path("CONF003.RPT"));
                                   }},
                    ReportLinkCase{"SymbolicLinkToAFileOutside",
                                   [](const HostTree& tree, const HostTree& outside) {
                                     std::filesystem::create_symlink(outside.Path("NOTES.TXT"),
                                                                     tree.Path("CONF003.RPT"));
                                   }},
                    ReportLinkCase{"HardLinkToAFileOutside",
                                   [](const HostTree& tree, const HostTree& outside) {
                                     std::filesystem::create_hard_link(outside.Path("NOTES.TXT"),
                                                                       tree.Path("CONF003.RPT"));
                                   }}),
    [](const testing::TestParamInfo<ReportLinkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rolstat
