#pragma once
// The error exits. None returns; all end in Shutdown.

#include "run/run_state.h"

namespace rolstat {

// Beeps, shows ErrorText and the failure's number, and waits 15 seconds or
// for a key. `error_number` is 0 for a direct entry; 70 and above take the
// disk-failure branch.
[[noreturn]] void FatalError(RunState& state, int error_number);
// A failure of the report file itself: FatalError's screen, and the line
// for whoever started the run names the report and the cause in words.
[[noreturn]] void ReportFailure(RunState& state, int error_number);
// Memory ran out (std::bad_alloc): FatalError with failure 7, its text
// naming the file being read, if any.
[[noreturn]] void OutOfMemory(RunState& state);
// Shows the file access layer's ErrorCode and ends at once.
[[noreturn]] void FileErrorExit(RunState& state);

}  // namespace rolstat
