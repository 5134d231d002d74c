#include "report/write_conference_report.h"

#include <array>
#include <string>

#include "console/conference_table.h"
#include "console/frame.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/scan_user_selections.h"
#include "report/screen_table.h"
#include "run/data_file_steps.h"

namespace rolstat {
namespace {

void WriteHeading(RunState& state) {
  ReportLine(state);
  ReportLine(state, BoardNameLine(state.BoardName));
  ReportLine(state);
  ReportLine(state, ConferenceHeadingLine(state.ConfCode));
  ReportLine(state, PreparedLine(TimeText(state.console), DateText(state.console)));
  ReportLine(state);
  ReportLine(state, std::string(79, '='));
  ReportLine(state);
}

// Repaints the table that the message scan drew, in the colours of finished work.
void ShowFinishedTable(RunState& state) {
  Console& console = state.console;
  const std::array<std::string, kTableFigureCount> texts = TableFigureTexts(state.stats);
  for (size_t figure = 0; figure < texts.size(); ++figure) {
    WriteTableField(console, FigureColumn(figure), texts[figure]);
  }
}

}  // namespace

void WriteConferenceReport(RunState& state) {
  Console& console = state.console;
  ConferenceStats& stats = state.stats;
  state.ReportFileName = "CONF" + state.ConfCode + ".RPT";
  const std::string& report_name = state.ReportFileName;

  // Each step's lines are in the file before the screen moves on, so that
  // a report that cannot be written ends the run at the step it fails in.
  CreateReport(state, report_name);
  WriteHeading(state);
  FlushReport(state);

  MoveCursor(console, kTableHeadingRow, kTableColumn);
  SetColours(console, kFinishedColours);
  WriteText(console, kTableHeading);
  ReportLine(state, ReportTableHeading());
  FlushReport(state);
  WriteTableRowStart(console, state.ConfCode, stats.Description);
  ReportText(state, ConferenceRowStart(state.ConfCode, stats));
  FlushReport(state);
  ShowFinishedTable(state);
  ReportLine(state, ConferenceRowEnd(stats));
  ReportLine(state);
  ReportLine(state, std::string(79, '-'));
  ReportLine(state);
  ReportLine(state, "LIST OF USERS JOINED TO CONFERENCE # " + state.ConfCode);
  ReportLine(state);
  FlushReport(state);

  SetColours(console, kWorkingColours);
  ShowMessageOnRow(console, kUserScanRow, "  Reading User Selections:     0");
  ReportLine(state, kUserListHeading);
  FlushReport(state);

  ScanUserSelections(state);
  FlushReport(state);

  SetColours(console, kUserScanDoneColours);
  const std::string users_read =
      stats.UsersRead == 0 ? std::string() : UsersReadText(stats.UsersRead);
  ShowMessageOnRow(console, kUserScanRow, "  Reading User Selections:" + users_read);
  // Closes the last list line when the count is odd, else a blank line.
  ReportLine(state);
  ReportText(state, SummaryText(stats));
  // Whole in the file, and the file still the report's: only then complete.
  // Checked while it is open, so that its identity cannot pass to another.
  FlushReport(state);
  ConfirmReportName(state);
  CloseReport(state);

  CloseDataFile(state, state.ConfigHandle);
  CloseDataFile(state, state.DescHandle);
  CloseDataFile(state, state.MessageHandle);
  CloseDataFile(state, state.UserHandle);

  SetColours(console, kWorkingColours);
  ShowMessageOnRow(console, kCompleteRow, "Output file: " + report_name + ", is complete");
}

}  // namespace rolstat
