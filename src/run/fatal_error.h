#pragma once
// The two error exits. Neither returns; both end in Shutdown.

#include "run/run_state.h"

namespace rolstat {

// Beeps, shows ErrorText and the failure's number, and waits 15 seconds or
// for a key. `error_number` is 0 for a direct entry; 70 and above take the
// disk-failure branch.
[[noreturn]] void FatalError(RunState& state, int error_number);
// Shows the file access layer's ErrorCode and ends at once.
[[noreturn]] void FileErrorExit(RunState& state);

}  // namespace rolstat
