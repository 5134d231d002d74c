/*
 * Passes the run's report operations to the platform's report and hands the failure number of each
 * to CheckReport, so callers get no result to test.
 */
#include "report/report_file.h"

#include "errors/failure.h"

namespace rolstat {
void FailReport(int failure_number) { throw Failure{failure_number, true}; }

void CreateReport(RunState& state, const std::string& name) {
  CheckReport(state.platform.report.Create(name));
}

void ReportText(RunState& state, std::string_view text) {
  CheckReport(state.platform.report.Write(text));
}

void ReportLine(RunState& state, std::string_view text) {
  ReportText(state, text);
  ReportText(state, "\r\n");
}

void FlushReport(RunState& state) { CheckReport(state.platform.report.Flush()); }

void CloseReport(RunState& state) { CheckReport(state.platform.report.Close()); }

void ConfirmReportName(RunState& state) {
  const int failure = state.platform.report.ConfirmName();
  // ErrorText is filled in before CheckReport gets the number, so the file's name is already there
  // if that call throws.
  if (failure == kReportReplaced) {
    state.ErrorText = state.ReportFileName + " was replaced during the run";
  }
  CheckReport(failure);
}

}  // namespace rolstat
