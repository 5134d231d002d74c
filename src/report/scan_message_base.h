#pragma once

#include "run/run_state.h"

namespace rolstat {

// Reads the conference's description record and scans its message file into
// ConferenceStats, showing each figure on rows 13 and 14 as it changes. Sets
// ConferenceMissing when the conference has no message path or no message
// file. Closes its own files before it returns.
void ScanMessageBase(RunState& state);

}  // namespace rolstat
