#pragma once
// The open report, kept where the exit and stop signal handlers can reach
// it, so that what the run wrote but has not yet handed to the file goes
// out before the process ends or stops. Process-wide, as the terminal's
// modes are: a signal handler has nowhere else to look.

#include "platform/common/report_buffer.h"

namespace rolstat {

// From now on a stop writes `buffer` out to `fd`.
void RememberReportForStops(int fd, ReportBuffer& buffer);
// Before the file is closed.
void ForgetReportForStops();

// Writes out what the remembered report holds back, each byte at its own
// offset; what does not go out stays held. Async-signal-safe: atomics and
// pwrite only.
void WriteReportForStop();

}  // namespace rolstat
