#pragma once

#include "run/run_state.h"

namespace rolstat {

// Reads the conference's description record and scans its message file into
// ConferenceStats, showing each figure on rows 13 and 14 as it changes. Sets
// ConferenceMissing when the conference has no message path or no message
// file. Closes its own files before it returns.
//
// Reads DescFileName, ConferenceNumber, ConfCode, the date bounds and the
// calendar. Leaves for the next steps: in `stats` the Description, the
// ActiveCount, the Lowest and HighestNumber and the Oldest and NewestDate
// with their texts (for the report, and LowestNumber and HighestNumber for
// the user scan), and ConferenceMissing (for the run sequence). Its handles
// are 0 and MessageFileName empty again when it returns.
void ScanMessageBase(RunState& state);

}  // namespace rolstat
