#pragma once
// The open report, kept where the exit and stop signal handlers can reach
// it, so that what the run wrote but has not yet handed to the file goes
// out before the process ends or stops. Process-wide, as the terminal's
// modes are: a signal handler has nowhere else to look.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/common/report_buffer.h"

namespace rolstat {

// Writes some of `bytes` to `fd` at file offset `offset`, again after a
// signal: 0 with `written` set, or the errno value. The run's writes and a
// stop's both go through it. Async-signal-safe.
int WritePositioned(int fd, std::string_view bytes, uint64_t offset, size_t& written);

// From now on a stop writes `buffer` out to `fd`.
void RememberReportForStops(int fd, ReportBuffer& buffer);
// Before the file is closed.
void ForgetReportForStops();

// Writes out what the remembered report holds back, each byte at its own
// offset; what does not go out stays held. Async-signal-safe: atomics and
// pwrite only.
void WriteReportForStop();

}  // namespace rolstat
