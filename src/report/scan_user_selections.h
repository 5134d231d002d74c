#pragma once

#include "run/run_state.h"

namespace rolstat {

// Reads ALLUSERS.DAT from start to end; lists every user joined to the
// conference in the open report and adds to ConferenceStats, with the count
// of records read running on row 17. Ends the run itself when the user file
// cannot be located.
//
// Reads UserFileName, ConferenceNumber, and the message scan's LowestNumber
// (a last read below it ignores the conference) and HighestNumber (added up
// for every joined user). Leaves for the report's summary, in `stats`: the
// UsersRead, JoinedCount, IgnoringCount, TotalLastRead and TotalHigh; and in
// the report the list's last line still open when JoinedCount is odd.
// UserHandle is 0 again when it returns.
void ScanUserSelections(RunState& state);

}  // namespace rolstat
