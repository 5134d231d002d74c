#pragma once
// The open report, kept where the console control handler can reach it, so
// that what the run wrote but has not yet handed to the file goes out
// before Ctrl+C, Ctrl+Break or a closed window ends the process. The
// handler runs on a thread of its own and has nowhere else to look.

#include "platform/common/report_buffer.h"

namespace rolstat {

// From now on a stop writes `buffer` out to the file `file` (a Win32 handle).
void RememberReportForStops(void* file, ReportBuffer& buffer);
// Before the file is closed.
void ForgetReportForStops();

// Writes out what the remembered report holds back; from any thread.
void WriteReportForStop();

}  // namespace rolstat
