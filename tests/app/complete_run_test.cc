// Whole runs in-process on boards made by the board-writing tool.

#include <gtest/gtest.h>

#include "makeboard/board_date.h"
#include "support/board_run.h"
#include "support/example_board.h"

namespace rolstat {
namespace {

TEST(CompleteRun, WritesTheExampleReportByteForByte) {
  BoardRun run;
  run.Install(ReportExampleBoard());
  EXPECT_EQ(run.Run("7"), kExitComplete);
  EXPECT_EQ(run.report.name(), "CONF007.RPT");
  EXPECT_EQ(run.report.bytes(), ExampleReport());
  EXPECT_FALSE(run.report.IsOpen());
  EXPECT_EQ(run.files.OpenCount(), 0u);
  EXPECT_EQ(run.terminal.finishes(), 1);
}

// The system version the host gives selects the deny-none open, and every
// data-file open of the run asks for it: the DOS open mode byte of read
// access (bits 0-2 clear) with deny-none sharing (bits 4-6 are 4), which
// leaves the board free to write.
TEST(CompleteRun, SystemVersionSelectsDenyNone) {
  BoardRun run;
  run.Install(ReportExampleBoard());
  ASSERT_EQ(run.Run("7"), kExitComplete);
  EXPECT_GE(run.state.SystemVersion, 300);
  EXPECT_EQ(run.state.ReadOpenMode, kReadDenyNone);
  // The last open, that of ALLUSERS.DAT, asked with it.
  const uint16_t mode = run.state.access.request.Mode;
  EXPECT_EQ(mode, kReadDenyNone);
  EXPECT_EQ(mode & 0x07, 0) << "read access";
  EXPECT_EQ((mode >> 4) & 0x07, 4) << "deny-none sharing";
}

// Colour display: 7/0 shows as 11 on 1, 15/0 as 14 on 1.
void ExpectColours(const BoardRun& run, int row, int first, int last, int fg, int bg) {
  for (int c = first; c <= last; ++c) {
    EXPECT_EQ(run.At(row, c).foreground, fg) << "row " << row << " column " << c;
    EXPECT_EQ(run.At(row, c).background, bg) << "row " << row << " column " << c;
  }
}

TEST(CompleteRun, LeavesTheFinishedScreen) {
  BoardRun run;
  run.Install(ReportExampleBoard());
  ASSERT_EQ(run.Run("7"), kExitComplete);
  // Banners and divider.
  EXPECT_CENTRED(run, 2, " ROLSTAT version 0.50 beta, for Wildcat 3.x BBS data files ");
  EXPECT_CENTRED(run, 3, " Conference usage statistics utility  ");
  EXPECT_CENTRED(run, 4, " by Tamsworth");
  EXPECT_EQ(run.At(5, 1).code, 204);
  EXPECT_EQ(run.At(5, 79).code, 185);
  // Row 6: the board name centred, in 15 on 0 (14 on 1).
  EXPECT_EQ(run.Row(6, 29, 51), "Riverside Data Exchange");
  ExpectColours(run, 6, 29, 51, 14, 1);
  // Row 9: the prompt again with the code, finished colours.
  EXPECT_EQ(run.Row(9, 15, 65), "Statistical report for which conference number: 007");
  ExpectColours(run, 9, 15, 65, 11, 1);
  EXPECT_CENTRED(run, 11, "Reading Conference Data: 007");
  ExpectColours(run, 11, 26, 53, 11, 1);
  EXPECT_EQ(run.Row(13, 3, 76),
            "CONF     DESCRIPTION            Active    Low    High   Old Date  New Date");
  EXPECT_EQ(run.Row(14, 3, 76),
            "007  Programming Languages        143    1207    1349   03/14/93  11/02/93");
  ExpectColours(run, 14, 3, 76, 11, 1);
  // Row 17: the finished user count in 11 on 0 (11 on 1), count of 6 records read.
  EXPECT_EQ(run.Row(17, 24, 55), "  Reading User Selections:     6");
  EXPECT_EQ(run.Row(20, 22, 58), "Output file: CONF007.RPT, is complete");
  ExpectColours(run, 20, 22, 58, 14, 1);
  EXPECT_EQ(run.state.console.screen.row, 24);
  EXPECT_EQ(run.state.console.screen.column, 1);
  EXPECT_EQ(run.state.console.screen.foreground, 7);
  EXPECT_EQ(run.state.console.screen.background, 0);
  EXPECT_TRUE(run.speaker.tones().empty());
}

TEST(CompleteRun, MonochromeDisplayUsesGreyAndWhite) {
  BoardRun run;
  run.terminal.SetShowsColour(false);
  run.Install(ReportExampleBoard());
  ASSERT_EQ(run.Run("7"), kExitComplete);
  ExpectColours(run, 6, 29, 51, 15, 0);
  ExpectColours(run, 14, 3, 76, 7, 0);
  ExpectColours(run, 17, 24, 55, 15, 0);
}

}  // namespace
}  // namespace rolstat
