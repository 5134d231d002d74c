#pragma once

#include "run/run_state.h"

namespace rolstat {

// Reads ALLUSERS.DAT from start to end; lists every user joined to the
// conference in the open report and adds to ConferenceStats, with the count
// of records read running on row 17. Ends the run itself when the user file
// cannot be located.
void ScanUserSelections(RunState& state);

}  // namespace rolstat
