#include "run/shutdown.h"

#include "console/frame.h"
#include "console/keyboard_entry.h"
#include "errors/failure.h"
#include "run/fatal_error.h"

namespace rolstat {

void Shutdown(RunState& state, int status) {
  // A stop inside the report keeps what was written of it. On a stop that is
  // no error exit (the user file missing) a failure in closing the report is
  // a failure of the report like any other.
  if (!state.exit_running && state.platform.report.IsOpen()) {
    const int failure = state.platform.report.Close();
    if (failure != 0) ReportFailure(state, failure);
  }
  // Within an exit a failure here cannot start another: the run is ending anyway.
  state.exit_running = true;
  // A stop that named no reason of its own (the user file not found) ends on
  // the message it just showed.
  if (status != kExitComplete && state.stop_reason.empty())
    state.stop_reason = state.console.MessageLine;
  if (state.platform.report.IsOpen()) state.platform.report.Close();
  if (state.ConfigHandle != 0) CloseHandle(state.access, state.ConfigHandle);
  Console& console = state.console;
  // The cursor goes to the start of the row below the last work row.
  MoveCursor(console, kLastWorkRow, kFrameRightColumn);
  ApplyColours(console, kPlainColours);
  WriteLine(console, "");
  throw RunEnd{status};
}

void ErrorLineStop(RunState& state, const std::string& stop_text, int status) {
  state.StopText = stop_text;
  state.stop_reason = stop_text;
  Console& console = state.console;
  ClearRows(console, kFirstWorkRow, kLastWorkRow);
  SoundAlarm(console);
  MoveCursor(console, kStopRow, kStopColumn);
  SetColours(console, kAlertColours);
  WriteText(console, "ERROR! ");
  SetColours(console, kWorkingColours);
  WriteLine(console, state.StopText);
  Shutdown(state, status);
}

}  // namespace rolstat
