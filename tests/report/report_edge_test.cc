// The report's edge cases, from whole runs on small boards.

#include <gtest/gtest.h>

#include "makeboard/board_date.h"
#include "report/report_lines.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// The line end is part of the heading, so UserList starts at the first byte of the list itself.
const std::string kListHeading = std::string(kUserListHeading) + "\r\n";
const std::string kEquals(79, '=');

board::UserEntry Joined(std::string name, int last_read) {
  return Reader(std::move(name), 5, last_read);
}

// The conference number here, the 5 in Joined and the "5" passed to Run must agree, or a run would
// ask for another conference than the one built.
board::Board BoardWith(std::vector<board::MessageHeader> messages,
                       std::vector<board::UserEntry> users) {
  return SmallBoard{.conference = 5,
                    .description = "Edges",
                    .messages = std::move(messages),
                    .users = std::move(users)}
      .Build();
}

std::vector<board::MessageHeader> TwoMessages() {
  return {{.number = 100, .date = board::DayNumberOf(1994, 2, 1)},
          {.number = 200, .date = board::DayNumberOf(1994, 3, 1)}};
}

// EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
// string cannot do.
std::string ReportOf(const board::Board& b) {
  BoardRun run;
  run.Install(b);
  EXPECT_EQ(run.Run("5"), kExitComplete);
  return run.report.bytes();
}

// The bytes between the list heading and the equals line after the list.
std::string UserList(const std::string& report) {
  // The equals line is searched for from the list's start on, so that one higher up in the report
  // cannot end the list.
  const size_t start = report.find(kListHeading) + kListHeading.size();
  return report.substr(start, report.find(kEquals, start) - start);
}

// The one user is not made by Joined, so the joined count is zero and there is nothing to divide
// an average by.
TEST(ReportEdges, NoJoinedUsersLeavesABlankLineAndNoAverages) {
  const std::string report = ReportOf(BoardWith(TwoMessages(), {{.name = "Lurker"}}));
  EXPECT_EQ(UserList(report), "\r\n");
  EXPECT_EQ(report.find("AVERAGE"), std::string::npos);
  const std::string end = "                 USERS IGNORING CONF:     0\r\n\r\n";
  EXPECT_EQ(report.substr(report.size() - end.size()), end);
}

// An entry that opens a line ends in an eight-space gap. With one user the line end closes that
// open line and no blank line follows; with two the line is already closed, so a second line end
// shows as a blank line.
TEST(ReportEdges, OddCountClosesTheOpenLineEvenCountAddsABlankLine) {
  const std::string one = UserList(ReportOf(BoardWith(TwoMessages(), {Joined("Al", 150)})));
  EXPECT_EQ(one, "Al" + std::string(23, ' ') + "    150" + std::string(8, ' ') + "\r\n");
  const std::string two =
      UserList(ReportOf(BoardWith(TwoMessages(), {Joined("Al", 150), Joined("Bea", 200)})));
  // 25 columns of name, 7 of number and 8 of gap, then 25 and 7 again: 72.
  const std::string line = "Al" + std::string(23, ' ') + "    150" + std::string(8, ' ') + "Bea" +
                           std::string(22, ' ') + "    200";
  EXPECT_EQ(line.size(), 72u);
  EXPECT_EQ(two, line + "\r\n\r\n");
}

// The only message is deleted, so the low number stays at 65535 and the high at 0. The last-read
// numbers 150 and 0 both lie below that low, and both users count as ignoring.
TEST(ReportEdges, NoActiveMessageShowsLow65535AndEveryoneIgnoring) {
  BoardRun run;
  run.Install(BoardWith(
      {{.number = 100, .date = board::DayNumberOf(1994, 2, 1), .status = board::kStatusDeleted}},
      {Joined("Al", 150), Joined("Bea", 0)}));
  ASSERT_EQ(run.Run("5"), kExitComplete);
  const std::string& report = run.report.bytes();
  EXPECT_NE(report.find("   005  Edges" + std::string(23, ' ') + "   0    %65535       0     \r\n"),
            std::string::npos);
  // On the screen the high number keeps its place: the six characters of %65535 eat into the gap
  // and the part stays 20 wide, where the report's grows to 22.
  EXPECT_EQ(run.Row(14, 36, 55), "   0    %65535     0");
  EXPECT_NE(report.find("USERS IGNORING CONF:     2"), std::string::npos);
  // (150 + 0) / 2 = 75. The percentage is left out because the high number it would divide by is
  // 0.
  EXPECT_NE(report.find("AVERAGE LAST READ:    75"), std::string::npos);
  EXPECT_EQ(report.find("PERCENTAGE"), std::string::npos);
}

TEST(ReportEdges, MessageFileTooShortToScanLeavesZerosAndNoneIgnoring) {
  board::Board b = BoardWith({}, {Joined("Al", 3)});
  b.conferences[0].trailing_bytes = 0;
  BoardRun run;
  // Install comes first, so that the short file added next is the one the run finds.
  run.Install(b);
  // Only 600 bytes: block 1 is missing.
  run.files.AddFile("/board/MSGS/MSG005.DAT", std::string(600, '\0'));
  ASSERT_EQ(run.Run("5"), kExitComplete);
  const std::string& report = run.report.bytes();
  // Low is 0 here, not the 65535 of a scan that finds no active message, so a last-read of 3 is
  // not ignoring.
  EXPECT_NE(report.find("   0       0       0     \r\n"), std::string::npos);
  EXPECT_NE(report.find("USERS IGNORING CONF:     0"), std::string::npos);
}

TEST(ReportEdges, OverLongNameShortensItsEntry) {
  board::UserEntry odd = Joined("Name stored too long", 160);
  // One above the 25 a name may have: the name and its padding both vanish, and the entry shrinks
  // from 32 characters to the 7 of its number.
  odd.name_length = 26;
  const std::string list = UserList(ReportOf(BoardWith(TwoMessages(), {odd, Joined("Bea", 200)})));
  EXPECT_EQ(list,
            "    160" + std::string(8, ' ') + "Bea" + std::string(22, ' ') + "    200\r\n\r\n");
}

// 240 * 100 / 200 = 120: a last-read number above the high one is not capped.
TEST(ReportEdges, PercentageAboveHundred) {
  const std::string report = ReportOf(BoardWith(TwoMessages(), {Joined("Al", 240)}));
  EXPECT_NE(report.find("PERCENTAGE of LAST READ/CURRENT HIGH:  120 percent.\r\n"),
            std::string::npos);
}

// Wrapped to 32 bits, the total of 2,147,581,950 would turn negative and spoil the average and the
// percentage; the user count itself is past what a signed 16-bit number holds.
TEST(ReportEdges, TotalsBeyondThirtyTwoBitsStillGiveAReport) {
  // 32,770 joined users x 65,535 passes 2^31 - 1 in both totals.
  board::Board b = BoardWith({{.number = 65535, .date = board::DayNumberOf(1994, 2, 1)}},
                             std::vector<board::UserEntry>(32770, Joined("Al", 65535)));
  b.users.record_size = 894;  // just holds conference 5's last-read word
  const std::string report = ReportOf(b);
  EXPECT_NE(report.find("                  TOTAL USERS JOINED: 32770\r\n"), std::string::npos);
  EXPECT_NE(report.find("                 USERS IGNORING CONF:     0\r\n"), std::string::npos);
  EXPECT_NE(report.find("                   AVERAGE LAST READ: 65535\r\n"), std::string::npos);
  EXPECT_NE(report.find("PERCENTAGE of LAST READ/CURRENT HIGH:  100 percent.\r\n"),
            std::string::npos);
}

TEST(ReportEdges, EmptyBoardNameLeavesOnlyTheMargin) {
  board::Board b = BoardWith(TwoMessages(), {});
  b.config.board_name = "";
  const std::string report = ReportOf(b);
  // A line end, the margin of 79 / 2 = 39 spaces, and the line end after the empty name.
  EXPECT_EQ(report.substr(0, 2 + 39 + 2), "\r\n" + std::string(39, ' ') + "\r\n");
}

TEST(ReportEdges, BoardNameLengthAboveThirtyShowsNothing) {
  board::Board b = BoardWith(TwoMessages(), {});
  b.config.board_name_length = 31;
  BoardRun run;
  run.Install(b);
  ASSERT_EQ(run.Run("5"), kExitComplete);
  // The name is dropped whole, not cut to 30 characters; columns 2 to 78 are 77 blanks.
  EXPECT_EQ(run.Row(6, 2, 78), std::string(77, ' '));
  EXPECT_EQ(run.report.bytes().substr(0, 2 + 39 + 2), "\r\n" + std::string(39, ' ') + "\r\n");
}

TEST(ReportEdges, DatesOutsideTheBoundsCountButAreNotTaken) {
  // 1 January 1990 is never the oldest; a date after today is never the newest.
  BoardRun run;
  // Each refused date stands before the accepted one next to it, so a date wrongly taken would
  // show in the row. Today's own date is still accepted.
  run.Install(BoardWith({{.number = 1, .date = board::DayNumberOf(1990, 1, 1)},
                         {.number = 2, .date = board::DayNumberOf(1990, 1, 2)},
                         {.number = 3, .date = board::DayNumberOf(1993, 11, 5)},
                         {.number = 4, .date = board::DayNumberOf(1993, 11, 4)}},
                        {}));
  ASSERT_EQ(run.Run("5"), kExitComplete);  // today is 11-04-1993
  // Count 4 and low 1 show that the messages with refused dates still count; only their dates are
  // passed over.
  EXPECT_NE(run.report.bytes().find("   4       1       4   01/02/90  11/04/93\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace rolstat
