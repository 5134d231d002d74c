#pragma once
// The open report, kept where the console control handler can reach it, so
// that what the run wrote but has not yet handed to the file goes out
// before Ctrl+C, Ctrl+Break, a closed window, a logoff or a shutdown ends
// the process. The handler runs on a thread of its own, beside the run, and
// has nowhere else to look.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/common/report_buffer.h"

namespace rolstat {

// From now on a stop writes `buffer` out to the file `file` (a Win32 handle).
void RememberReportForStops(void* file, ReportBuffer& buffer);
// Before the file is closed: waits for a stop that is writing to it.
void ForgetReportForStops();

// Writes out what the remembered report holds back, each byte at its own
// offset; what does not go out stays held. From any thread.
void WriteReportForStop();

// Writes some of `bytes` to `file` at `offset` (WriteFile with the offset
// given); 0 with `written` set, or -1 with the Win32 error in GetLastError.
int WritePositioned(void* file, std::string_view bytes, uint64_t offset, size_t& written);

}  // namespace rolstat
