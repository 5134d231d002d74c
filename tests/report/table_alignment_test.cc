// The conference table as a run leaves it: on the screen while the scan's
// figures stand, on the finished screen and in the report, every column's
// text stands under its own heading. Where each text is is found in what was
// written, not taken from the columns' positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makeboard/board_date.h"
#include "report/report_lines.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

board::Board TableBoard() {
  return SmallBoard{.conference = 7,
                    .description = "Lined Up",
                    .messages = {{.number = 40, .date = board::DayNumberOf(1993, 3, 2)},
                                 {.number = 12, .date = board::DayNumberOf(1993, 1, 5)},
                                 {.number = 345, .date = board::DayNumberOf(1993, 8, 17)}},
                    .users = {Reader("Al", 7, 40)}}
      .Build();
}

// The headings, left to right.
const std::vector<std::string> kHeadings = {"CONF", "DESCRIPTION", "Active",  "Low",
                                            "High", "Old Date",    "New Date"};
// The board's texts in column order, as the row shows them without blanks.
const std::vector<std::string> kRowTexts = {"007", "Lined Up", "3",       "12",
                                            "345", "01/05/93", "08/17/93"};

struct Span {
  size_t start;
  size_t end;  // one past the last cell
};

bool Overlap(Span a, Span b) { return a.start < b.end && b.start < a.end; }

// Checks that each text of kRowTexts, found in `row` in order, shares cells
// with its own heading in `heading` and with no other heading.
void ExpectLinedUp(const std::string& heading, const std::string& row) {
  std::vector<Span> headings;
  size_t from = 0;
  for (const std::string& word : kHeadings) {
    const size_t at = heading.find(word, from);
    ASSERT_NE(at, std::string::npos) << word << " in \"" << heading << '"';
    headings.push_back({at, at + word.size()});
    from = at + word.size();
  }
  from = 0;
  for (size_t i = 0; i < kRowTexts.size(); ++i) {
    const size_t at = row.find(kRowTexts[i], from);
    ASSERT_NE(at, std::string::npos) << kRowTexts[i] << " in \"" << row << '"';
    const Span text{at, at + kRowTexts[i].size()};
    from = text.end;
    for (size_t h = 0; h < headings.size(); ++h) {
      EXPECT_EQ(Overlap(text, headings[h]), h == i)
          << '"' << kRowTexts[i] << "\" and " << kHeadings[h] << "\n"
          << heading << "\n"
          << row;
    }
  }
}

TEST(TableAlignment, TheScansFiguresStandUnderTheirHeadings) {
  // The report cannot be made: the run ends with the table as the scan left it.
  BoardRun run;
  run.Install(TableBoard());
  run.report.FailCreate(5);
  ASSERT_EQ(run.Run("7"), kExitFatalError);
  EXPECT_EQ(run.At(14, 3).foreground, 14);  // still in the scan's colours
  ExpectLinedUp(run.Row(13, 3), run.Row(14, 3));
}

TEST(TableAlignment, TheFinishedTableAndTheReportsRowStandUnderTheirHeadings) {
  BoardRun run;
  run.Install(TableBoard());
  ASSERT_EQ(run.Run("7"), kExitComplete);
  EXPECT_EQ(run.At(14, 3).foreground, 11);  // repainted as finished
  {
    SCOPED_TRACE("screen");
    ExpectLinedUp(run.Row(13, 3), run.Row(14, 3));
  }
  const std::string& report = run.report.bytes();
  const size_t heading_at = report.find(ReportTableHeading() + "\r\n");
  ASSERT_NE(heading_at, std::string::npos);
  const size_t row_at = report.find("\r\n", heading_at) + 2;
  const std::string heading = report.substr(heading_at, row_at - 2 - heading_at);
  const std::string row = report.substr(row_at, report.find("\r\n", row_at) - row_at);
  {
    SCOPED_TRACE("report");
    ExpectLinedUp(heading, row);
  }
  // Where no figure is wider than its column, the report's table reads
  // cell for cell as the screen's.
  const std::string indent(kReportTableIndent, ' ');
  EXPECT_EQ(heading, indent + run.Row(13, 3, 2 + static_cast<int>(heading.size() - indent.size())));
  EXPECT_EQ(row, indent + run.Row(14, 3, 2 + static_cast<int>(row.size() - indent.size())));
}

}  // namespace
}  // namespace rolstat
