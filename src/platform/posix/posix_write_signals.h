#pragma once
// A write that cannot be made must fail with an error the run can report,
// not end the process: SIGPIPE (the screen's pipe closed, `rolstat 7 | true`)
// and SIGXFSZ (past the file-size limit) are ignored for the whole run, so
// such a write fails with EPIPE or EFBIG. A closed screen then only stops
// the screen output, and a report cut short ends on the failure screen.

namespace rolstat {

void IgnoreWriteSignals();

}  // namespace rolstat
