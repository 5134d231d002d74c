#pragma once
// Writing to the open report. A failure of the report output is a Failure
// with the output's own number, which the run turns into the fatal-error
// screen.

#include <string_view>

#include "run/run_state.h"

namespace rolstat {

void CreateReport(RunState& state, const std::string& name);
void ReportText(RunState& state, std::string_view text);
// The text, then carriage return and line feed.
void ReportLine(RunState& state, std::string_view text = {});
// Pushes out what the report output holds back, so that a failing write is
// seen before the screen moves on to the next step.
void FlushReport(RunState& state);
void CloseReport(RunState& state);

}  // namespace rolstat
