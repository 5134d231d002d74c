#pragma once
// The common end of every run, and the short stop for an unusable
// configuration. Neither returns: both end by throwing RunEnd.

#include <string>

#include "errors/run_end.h"
#include "run/run_state.h"

namespace rolstat {

[[noreturn]] void Shutdown(RunState& state, int status);
// Shows "ERROR! " and StopText on row 12, then Shutdown with `status`.
[[noreturn]] void ErrorLineStop(RunState& state, const std::string& stop_text,
                                int status = kExitStopped);

}  // namespace rolstat
