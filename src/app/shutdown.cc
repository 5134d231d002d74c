#include "app/shutdown.h"

#include "console/frame.h"
#include "console/keyboard_entry.h"
#include "errors/failure.h"

namespace rolstat {

void Shutdown(RunState& state, int status) {
  state.ExitRunning = true;
  // A stop inside the report keeps what was written of it. A failure here
  // cannot start another exit: the run is ending anyway.
  if (state.platform.report.IsOpen()) state.platform.report.Close();
  if (state.ConfigHandle != 0) CloseHandle(state.access, state.ConfigHandle);
  Console& console = state.console;
  MoveCursor(console, 23, 79);
  ApplyColours(console, 7, 0);
  WriteLine(console, "");
  throw RunEnd{status};
}

void ErrorLineStop(RunState& state, const std::string& stop_text) {
  state.StopText = stop_text;
  Console& console = state.console;
  ClearRows(console, 6, 23);
  Beep(console, 660);
  Beep(console, 550);
  MoveCursor(console, 12, 5);
  SetColours(console, 31, 0);
  WriteText(console, "ERROR! ");
  SetColours(console, 15, 0);
  WriteLine(console, state.StopText);
  Shutdown(state, kExitStopped);
}

}  // namespace rolstat
