// What every host's report output does with the report file in the current
// directory, held the same on each host: an older report replaced, the
// file readable while it is written, a stop writing out what is held back,
// a hard link by the report's name replaced as a name, and a folder by it
// refused with nothing left behind.

#include "platform/report_output_contract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/report_output.h"
#include "support/host_report.h"
#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// The names in the folder `path`, but for `but`.
std::vector<std::string> NamesIn(const std::string& path, const std::string& but = "") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    if (name != but) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReportOutputContract, ReplacesALongerOlderReportAndIsReadableMeanwhile) {
  HostTree tree;
  tree.AddFile("CONF007.RPT", std::string(200000, 'o'));
  ScopedCurrentDirectory inside(tree.Root());
  const std::unique_ptr<ReportOutput> report = MakeHostReportOutput();
  ASSERT_EQ(report->Create("CONF007.RPT"), 0);
  EXPECT_TRUE(report->IsOpen());
  EXPECT_EQ(report->Write("line\r\n"), 0);
  EXPECT_EQ(report->Write(std::string(100000, 'x')), 0);  // past the buffer: written out
  // Others may read it meanwhile, under its name.
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")).substr(0, 6), "line\r\n");
  EXPECT_EQ(report->Close(), 0);
  EXPECT_FALSE(report->IsOpen());
  EXPECT_EQ(report->Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")),
            "line\r\n" + std::string(100000, 'x'));
}

// What a signal, Ctrl+C, Ctrl+Break or a closed window does before the
// process ends.
TEST(ReportOutputContract, AStopWritesOutWhatIsHeldBack) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  const std::unique_ptr<ReportOutput> report = MakeHostReportOutput();
  ASSERT_EQ(report->Create("CONF007.RPT"), 0);
  ASSERT_EQ(report->Write("held back\r\n"), 0);
  WriteHostReportForStop();
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "held back\r\n");
  WriteHostReportForStop();  // nothing is written twice
  ASSERT_EQ(report->Write("after\r\n"), 0);
  EXPECT_EQ(report->Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "held back\r\nafter\r\n");
  WriteHostReportForStop();  // nothing remembered once closed
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "held back\r\nafter\r\n");
}

// A text made in place, as a list entry is: a stop in the middle of it
// writes out only what was committed before.
TEST(ReportOutputContract, AStopWritesOutNoTextHalfMadeInPlace) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  const std::unique_ptr<ReportOutput> report = MakeHostReportOutput();
  ASSERT_EQ(report->Create("CONF007.RPT"), 0);
  char* at = report->Reserve(8);
  std::copy_n("whole\r\n", 7, at);
  ASSERT_EQ(report->Commit(7), 0);
  at = report->Reserve(ReportOutput::kMostReserved);
  std::copy_n("hal", 3, at);
  WriteHostReportForStop();
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "whole\r\n");
  std::copy_n("f\r\n", 3, at + 3);
  ASSERT_EQ(report->Commit(6), 0);
  EXPECT_EQ(report->Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "whole\r\nhalf\r\n");
}

// Whatever stands by the report's name is replaced as a name: what it
// stood for keeps its bytes (and, if it was nothing, does not come to be),
// and the report is a file of its own, with no other file of the
// program's left beside it.
TEST_P(ReportOutputTakeOverContract, ReplacesTheNameAndLeavesWhatItStoodForAlone) {
  HostTree tree;
  GetParam().arrange(tree);
  const bool other_exists =
      std::filesystem::exists(std::filesystem::symlink_status(tree.Path("OTHER.DAT")));
  const std::string other = std::filesystem::is_regular_file(tree.Path("OTHER.DAT"))
                                ? board::reader::FileBytes(tree.Path("OTHER.DAT"))
                                : "";
  const std::vector<std::string> names_before = NamesIn(tree.Root(), "CONF007.RPT");
  {
    ScopedCurrentDirectory inside(tree.Root());
    const std::unique_ptr<ReportOutput> report = MakeHostReportOutput();
    ASSERT_EQ(report->Create("CONF007.RPT"), 0);
    // Under its own name from the first line on.
    EXPECT_TRUE(IsFileOfItsOwn(tree.Path("CONF007.RPT")));
    EXPECT_EQ(report->Write("line\r\n"), 0);
    EXPECT_EQ(report->Close(), 0);
  }
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "line\r\n");
  EXPECT_TRUE(IsFileOfItsOwn(tree.Path("CONF007.RPT")));
  EXPECT_EQ(NamesIn(tree.Root(), "CONF007.RPT"), names_before);
  EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(tree.Path("OTHER.DAT"))),
            other_exists);
  if (!other.empty()) {
    EXPECT_EQ(board::reader::FileBytes(tree.Path("OTHER.DAT")), other);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ReportOutputTakeOverContract,
                         testing::Values(TakeOverCase{"Nothing", [](HostTree&) {}},
                                         // Emptied, the other name's file would be emptied too.
                                         TakeOverCase{"HardLink",
                                                      [](HostTree& tree) {
                                                        tree.AddFile("OTHER.DAT", "board bytes");
                                                        std::filesystem::create_hard_link(
                                                            tree.Path("OTHER.DAT"),
                                                            tree.Path("CONF007.RPT"));
                                                      }},
                                         // Not emptied in place: an older report this user may
                                         // write is replaced as well.
                                         TakeOverCase{"OlderReport",
                                                      [](HostTree& tree) {
                                                        tree.AddFile("CONF007.RPT", "older report");
                                                      }}),
                         [](const testing::TestParamInfo<TakeOverCase>& info) {
                           return info.param.name;
                         });

// A report that cannot be made is failure 70, as opening it would have
// been, and leaves nothing of the program's behind.
TEST(ReportOutputContract, AFolderByTheNameIsRefusedAndNothingIsLeft) {
  HostTree tree;
  tree.AddDirectory("CONF007.RPT");
  tree.AddFile("MSG007.DAT", "board bytes");
  ScopedCurrentDirectory inside(tree.Root());
  const std::unique_ptr<ReportOutput> report = MakeHostReportOutput();
  EXPECT_EQ(report->Create("CONF007.RPT"), kReportRefused);
  EXPECT_FALSE(report->IsOpen());
  EXPECT_EQ(report->Write("x"), kReportOtherFailure);
  EXPECT_EQ(NamesIn(tree.Root()), (std::vector<std::string>{"CONF007.RPT", "MSG007.DAT"}));
  EXPECT_TRUE(std::filesystem::is_empty(tree.Path("CONF007.RPT")));
  EXPECT_EQ(board::reader::FileBytes(tree.Path("MSG007.DAT")), "board bytes");
}

}  // namespace
}  // namespace rolstat
