#pragma once
// The program's one thread of control, from the banner to Shutdown.

#include "platform/platform.h"
#include "run/run_state.h"

namespace rolstat {

// Runs the whole sequence on `state` and gives the exit status. The final
// screen, the report and every value of the run stay in `state`. Memory
// running out ends on the fatal-error screen (failure 7); what still
// escapes (memory running out again on the way there, an exception of
// another kind) goes on to the caller.
int RunSequence(RunState& state);

}  // namespace rolstat
