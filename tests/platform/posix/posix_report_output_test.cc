// The report file on a POSIX host: an older report is emptied and replaced;
// the open step never follows a link by the report's name nor empties a
// file that has another name, even when such a link appears only after the
// name was looked at; what the file modes forbid is refused.

#include "platform/posix/posix_report_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

TEST(PosixReportOutput, ReplacesALongerOlderReport) {
  HostTree tree;
  tree.AddFile("CONF007.RPT", std::string(200000, 'o'));
  ScopedCurrentDirectory inside(tree.Root());
  PosixReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  EXPECT_EQ(report.Write("line\r\n"), 0);
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "line\r\n");
}

struct LinkInBetweenCase {
  const char* name;
  // Puts a link by the name CONF007.RPT to OTHER.DAT (which it may first make).
  std::function<void(HostTree&)> arrange;
};
void PrintTo(const LinkInBetweenCase& c, std::ostream* os) { *os << c.name; }

class OpenReportFileTest : public testing::TestWithParam<LinkInBetweenCase> {};

TEST_P(OpenReportFileTest, RefusesALinkThatAppearedAndLeavesItsFileAlone) {
  HostTree tree;
  GetParam().arrange(tree);
  const bool other_exists = std::filesystem::exists(tree.Path("OTHER.DAT"));
  const std::string other = other_exists ? board::reader::FileBytes(tree.Path("OTHER.DAT")) : "";
  ScopedCurrentDirectory inside(tree.Root());
  int fd = -1;
  EXPECT_EQ(OpenReportFile("CONF007.RPT", fd), kReportRefused);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(std::filesystem::exists(tree.Path("OTHER.DAT")), other_exists);
  if (other_exists) {
    EXPECT_EQ(board::reader::FileBytes(tree.Path("OTHER.DAT")), other);
  }
  // The link is left where it is: the open step removes nothing.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(tree.Path("CONF007.RPT"))));
  if (fd >= 0) close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Links, OpenReportFileTest,
    testing::Values(
        LinkInBetweenCase{"SymbolicLink",
                          [](HostTree& tree) {
                            tree.AddFile("OTHER.DAT", "board bytes");
                            std::filesystem::create_symlink("OTHER.DAT", tree.Path("CONF007.RPT"));
                          }},
        // A dangling link would otherwise create its target.
        LinkInBetweenCase{"DanglingSymbolicLink",
                          [](HostTree& tree) {
                            std::filesystem::create_symlink("OTHER.DAT", tree.Path("CONF007.RPT"));
                          }},
        // Emptying it would empty the other name's file too.
        LinkInBetweenCase{"HardLink",
                          [](HostTree& tree) {
                            tree.AddFile("OTHER.DAT", "board bytes");
                            std::filesystem::create_hard_link(tree.Path("OTHER.DAT"), tree.Path("CONF007.RPT"));
                          }}),
    [](const testing::TestParamInfo<LinkInBetweenCase>& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  // Arranges the folder "board" of the tree; OTHER.DAT, when made, must keep its bytes.
  std::function<void(HostTree&)> arrange;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedReportTest : public testing::TestWithParam<RefusedCase> {};

// What the file modes forbid stays forbidden, links or not: failure 70 and
// nothing changed. (The modes stop no one running as root.)
TEST_P(RefusedReportTest, IsFailureSeventyAndChangesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
  HostTree tree;
  tree.AddDirectory("board");
  GetParam().arrange(tree);
  const std::string other_path = tree.Path("board/OTHER.DAT");
  const bool other_exists = std::filesystem::exists(other_path);
  const std::string other = other_exists ? board::reader::FileBytes(other_path) : "";
  const auto report_before = std::filesystem::symlink_status(tree.Path("board/CONF007.RPT")).type();
  chmod(tree.Path("board").c_str(), 0555);
  {
    ScopedCurrentDirectory inside(tree.Path("board"));
    PosixReportOutput report;
    EXPECT_EQ(report.Create("CONF007.RPT"), kReportRefused);
    EXPECT_FALSE(report.IsOpen());
  }
  chmod(tree.Path("board").c_str(), 0755);
  EXPECT_EQ(std::filesystem::symlink_status(tree.Path("board/CONF007.RPT")).type(), report_before);
  if (other_exists) {
    EXPECT_EQ(board::reader::FileBytes(other_path), other);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RefusedReportTest,
    testing::Values(
        RefusedCase{"NewReportInAReadOnlyFolder", [](HostTree&) {}},
        RefusedCase{"ReadOnlyReport",
                    [](HostTree& tree) {
                      tree.AddFile("board/CONF007.RPT", "older report");
                      chmod(tree.Path("board/CONF007.RPT").c_str(), 0444);
                    }},
        RefusedCase{"SymbolicLinkInAReadOnlyFolder",
                    [](HostTree& tree) {
                      tree.AddFile("board/OTHER.DAT", "board bytes");
                      std::filesystem::create_symlink("OTHER.DAT", tree.Path("board/CONF007.RPT"));
                    }},
        RefusedCase{"HardLinkInAReadOnlyFolder",
                    [](HostTree& tree) {
                      tree.AddFile("board/OTHER.DAT", "board bytes");
                      std::filesystem::create_hard_link(tree.Path("board/OTHER.DAT"),
                                                        tree.Path("board/CONF007.RPT"));
                    }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rolstat
