// rolstat.exe under Wine takes over its report's name while someone keeps
// swapping that name between a hard link to the message file, a symbolic
// link to the user file and nothing: the board's files never change, no
// run is refused, and every run leaves the report as a file of its own,
// complete but where Wine's rename itself fails (see below). Boards
// run side by side, each with its own planter, as a Wine start takes about
// a second.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e_board.h"
#include "e2e/wine_environment.h"
#include "support/example_board.h"
#include "support/host_tree.h"
#include "support/posix/name_planter.h"
#include "support/posix/program_run.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

constexpr int kBoards = 3;
constexpr int kRunsEach = 4;

ProgramOptions WineRun(const std::string& directory) {
  return {.arguments = {Setting("ROLSTAT_WINDOWS_EXE"), "7"},
          .directory = directory,
          .input = "",
          .program = Setting("ROLSTAT_WINE"),
          .environment = WineEnvironment()};
}

struct RacedBoard {
  BoardFolder board;
  HostTree outside;
  TreeContents before;
  std::unique_ptr<NamePlanter> planter;
  std::unique_ptr<ProgramProcess> process;
  std::string Report() const { return board.Path() + "/CONF007.RPT"; }
};

TEST(WindowsReportName, ARacingPlanterNeverReachesTheBoardsFiles) {
  for (const char* name : {"ROLSTAT_WINDOWS_EXE", "ROLSTAT_WINE", "ROLSTAT_WINE_PREFIX"}) {
    ASSERT_FALSE(Setting(name).empty()) << name << " is not set";
  }
  std::string report;
  std::vector<std::unique_ptr<RacedBoard>> boards;
  for (int i = 0; i < kBoards; ++i) {
    auto raced = std::make_unique<RacedBoard>();
    if (i == 0) {
      const ProgramResult clean = RunProgram(WineRun(raced->board.Path()));
      ASSERT_EQ(clean.status, 0) << clean.output;
      report = WithoutPreparedLine(board::reader::FileBytes(raced->Report()));
      std::filesystem::remove(raced->Report());
    }
    raced->before = ContentsOf(raced->board.Path());
    raced->planter =
        std::make_unique<NamePlanter>(raced->Report(), raced->board.Path() + "/MSGS/MSG007.DAT",
                                      "USERS/ALLUSERS.DAT", raced->outside.Path("aside"));
    boards.push_back(std::move(raced));
  }
  ASSERT_GT(report.size(), 500u);
  int moved_after_rename = 0;
  for (int run = 0; run < kRunsEach && !testing::Test::HasFailure(); ++run) {
    for (auto& raced : boards) {
      std::filesystem::remove(raced->Report());
      raced->planter->Start();
      raced->process = std::make_unique<ProgramProcess>(WineRun(raced->board.Path()));
    }
    for (int i = 0; i < kBoards; ++i) {
      RacedBoard& raced = *boards[static_cast<size_t>(i)];
      SCOPED_TRACE("run " + std::to_string(run) + " on board " + std::to_string(i));
      const ProgramResult result = raced.process->Wait();
      raced.planter->Pause();
      ASSERT_EQ(raced.planter->trouble(), "");
      ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
      struct stat info {};
      ASSERT_EQ(lstat(raced.Report().c_str(), &info), 0) << "no report\n"
                                                         << result.errors << result.output;
      ASSERT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(info.st_nlink, 1u);
      EXPECT_EQ(ChangedPaths(raced.before, ContentsOf(raced.board.Path())),
                std::vector<std::string>{"CONF007.RPT"});
      // Wine's rename does its rename, then looks the new name up again,
      // and fails (ERROR_NOT_ENOUGH_MEMORY, failure 75) when the planter
      // moved it in between: the report is there, and empty.
      if (result.status == 4 && result.errors.find("(failure 75)") != std::string::npos) {
        EXPECT_EQ(info.st_size, 0) << result.errors;
        ++moved_after_rename;
        continue;
      }
      EXPECT_EQ(result.status, 0) << result.errors << result.output;
      EXPECT_EQ(WithoutPreparedLine(board::reader::FileBytes(raced.Report())), report);
    }
  }
  std::cout << moved_after_rename << " of " << kBoards * kRunsEach
            << " runs met the name moved right after Wine's rename\n";
  for (auto& raced : boards) EXPECT_GT(raced->planter->rounds(), 0);
}

}  // namespace
}  // namespace rolstat
