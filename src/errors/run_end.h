#pragma once
// How a run ends. The exits throw RunEnd after the final screen is drawn;
// only the run's entry catches it, so every path unwinds the same way.

namespace rolstat {

enum ExitStatus : int {
  kExitComplete = 0,         // the report is complete
  kExitStopped = 1,          // a stop with a message (configuration unusable)
  kExitUserFileMissing = 2,  // ALLUSERS.DAT not found; the report is partial
  kExitFileError = 3,        // a file operation failed with an error code
  kExitFatalError = 4,       // the fatal-error screen
  // The run could not end on its own screen: memory ran out even for that,
  // or an error the run does not know of. Only main gives it.
  kExitBroken = 5,
  // Input ended at the conference question before Enter or Esc: nobody
  // answered it, so no conference was chosen and no report made.
  kExitNoAnswer = 6,
};

struct RunEnd {
  int status;
};

}  // namespace rolstat
