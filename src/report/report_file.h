#pragma once
// Writing to the open report. A failure of the report output is a Failure
// with the output's own number, which the run turns into the fatal-error
// screen.

#include <cstddef>
#include <string_view>

#include "platform/report_output.h"
#include "run/run_state.h"

namespace rolstat {

// Throws the output's failure number as a Failure.
[[noreturn]] void FailReport(int failure_number);
// The same unless it is 0, none. Inline: a list entry is checked so.
inline void CheckReport(int failure_number) {
  if (failure_number != 0) FailReport(failure_number);
}

void CreateReport(RunState& state, const std::string& name);
void ReportText(RunState& state, std::string_view text);
// A text of at most `most` bytes (at most ReportOutput::kMostReserved),
// made by `make(at)` straight where the report holds its bytes; `make`
// gives the text's end.
template <typename Make>
void ReportMadeText(RunState& state, size_t most, Make&& make) {
  ReportOutput& report = state.platform.report;
  char* const at = report.Reserve(most);
  char* const end = make(at);
  CheckReport(report.Commit(static_cast<size_t>(end - at)));
}
// The text, then carriage return and line feed.
void ReportLine(RunState& state, std::string_view text = {});
// Pushes out what the report output holds back, so that a failing write is
// seen before the screen moves on to the next step.
void FlushReport(RunState& state);
void CloseReport(RunState& state);
// Fails unless the report's name still stands for the file this run wrote:
// another run, or someone else, may have put another file there meanwhile.
// Replaced, the step's text says so.
void ConfirmReportName(RunState& state);

}  // namespace rolstat
