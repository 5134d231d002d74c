#include "report/report_file.h"

#include "errors/failure.h"

namespace rolstat {
namespace {

void Check(int failure_number) {
  if (failure_number != 0) throw Failure{failure_number};
}

}  // namespace

void CreateReport(RunState& state, const std::string& name) {
  Check(state.platform.report.Create(name));
}

void ReportText(RunState& state, std::string_view text) {
  Check(state.platform.report.Write(text));
}

void ReportLine(RunState& state, std::string_view text) {
  ReportText(state, text);
  ReportText(state, "\r\n");
}

void FlushReport(RunState& state) { Check(state.platform.report.Flush()); }

void CloseReport(RunState& state) { Check(state.platform.report.Close()); }

}  // namespace rolstat
