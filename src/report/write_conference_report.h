#pragma once

#include "run/run_state.h"

namespace rolstat {

// Writes CONF<nnn>.RPT in the current directory: heading, conference row,
// the user list (through the user-selection scan) and the summary; closes the
// report and any data file still open and announces the finished file.
// Returns only when the report is complete.
//
// Reads BoardName, ConfCode and the message scan's figures in `stats`; the
// user-selection scan it calls adds the rest. Leaves every data-file handle
// 0 and the closing message on row 20, for Shutdown.
void WriteConferenceReport(RunState& state);

}  // namespace rolstat
