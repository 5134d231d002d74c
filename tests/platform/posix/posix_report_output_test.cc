// The report file on a POSIX host: a new file that takes over the report's
// name, so that a symbolic link or a pipe by that name is replaced and never
// written through; what the file modes forbid is refused. What every host's
// report output does is the contract's
// (tests/platform/report_output_contract_test.cc).

#include "platform/posix/posix_report_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/report_output_contract.h"
#include "support/host_tree.h"
#include "support/posix/other_user.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// What only a POSIX host makes by the report's name, for the contract's
// take-over.
INSTANTIATE_TEST_SUITE_P(
    PosixNames, ReportOutputTakeOverContract,
    testing::Values(TakeOverCase{"SymbolicLink",
                                 [](HostTree& tree) {
                                   tree.AddFile("OTHER.DAT", "board bytes");
                                   std::filesystem::create_symlink("OTHER.DAT",
                                                                   tree.Path("CONF007.RPT"));
                                 }},
                    // Followed, it would create its target.
                    TakeOverCase{"DanglingSymbolicLink",
                                 [](HostTree& tree) {
                                   std::filesystem::create_symlink("OTHER.DAT",
                                                                   tree.Path("CONF007.RPT"));
                                 }},
                    // Opened, it would wait for a reader or be written into.
                    TakeOverCase{"HardLinkToANamedPipe",
                                 [](HostTree& tree) {
                                   ASSERT_EQ(mkfifo(tree.Path("OTHER.DAT").c_str(), 0666), 0);
                                   std::filesystem::create_hard_link(tree.Path("OTHER.DAT"),
                                                                     tree.Path("CONF007.RPT"));
                                 }}),
    [](const testing::TestParamInfo<TakeOverCase>& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  // Arranges the folder "board" of the tree; OTHER.DAT, when made, must keep its bytes.
  std::function<void(HostTree&)> arrange;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedReportTest : public testing::TestWithParam<RefusedCase> {};

// What the file modes forbid stays forbidden, links or not: failure 70 and
// nothing changed. The report is made as a user whom the modes stop (root
// passes them all).
TEST_P(RefusedReportTest, IsFailureSeventyAndChangesNothing) {
  const std::string no_user = WhyNoUnprivilegedUser();
  if (!no_user.empty()) GTEST_SKIP() << no_user;
  HostTree tree;
  tree.AddDirectory("board");
  GetParam().arrange(tree);
  OpenToUnprivilegedUser(tree.Root());
  const std::string other_path = tree.Path("board/OTHER.DAT");
  const bool other_exists = std::filesystem::exists(other_path);
  const std::string other = other_exists ? board::reader::FileBytes(other_path) : "";
  const auto report_before = std::filesystem::symlink_status(tree.Path("board/CONF007.RPT")).type();
  chmod(tree.Path("board").c_str(), 0555);
  const std::optional<std::string> made = RunAsUnprivilegedUser([&] {
    if (chdir(tree.Path("board").c_str()) != 0) return std::string("the board cannot be entered");
    PosixReportOutput report;
    const int result = report.Create("CONF007.RPT");
    return std::to_string(result) + (report.IsOpen() ? ", open" : ", not open");
  });
  chmod(tree.Path("board").c_str(), 0755);
  EXPECT_EQ(made, std::to_string(kReportRefused) + ", not open");
  EXPECT_EQ(std::filesystem::symlink_status(tree.Path("board/CONF007.RPT")).type(), report_before);
  if (other_exists) {
    EXPECT_EQ(board::reader::FileBytes(other_path), other);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RefusedReportTest,
    testing::Values(RefusedCase{"NewReportInAReadOnlyFolder", [](HostTree&) {}},
                    RefusedCase{"ReadOnlyReport",
                                [](HostTree& tree) {
                                  tree.AddFile("board/CONF007.RPT", "older report");
                                  chmod(tree.Path("board/CONF007.RPT").c_str(), 0444);
                                }},
                    RefusedCase{"SymbolicLinkInAReadOnlyFolder",
                                [](HostTree& tree) {
                                  tree.AddFile("board/OTHER.DAT", "board bytes");
                                  std::filesystem::create_symlink("OTHER.DAT",
                                                                  tree.Path("board/CONF007.RPT"));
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
