#include "platform/windows/windows_report_stop.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/windows/windows_lock.h"

namespace rolstat {
namespace {

// Held by a stop while it writes through the handle, and by the run while
// it forgets the report: the handle is never closed under a stop's write,
// and stops (which come on threads of their own) write one at a time.
SRWLOCK g_lock = SRWLOCK_INIT;
// Guarded by g_lock.
HANDLE g_file = nullptr;
ReportBuffer* g_buffer = nullptr;

}  // namespace

int WritePositioned(void* file, std::string_view bytes, uint64_t offset, size_t& written) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD done = 0;
  const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
  if (!WriteFile(static_cast<HANDLE>(file), bytes.data(), size, &done, &at)) return -1;
  written = done;
  return 0;
}

void RememberReportForStops(void* file, ReportBuffer& buffer) {
  ExclusiveLock locked(g_lock);
  g_file = static_cast<HANDLE>(file);
  g_buffer = &buffer;
}

void ForgetReportForStops() {
  ExclusiveLock locked(g_lock);
  g_buffer = nullptr;
  g_file = nullptr;
}

void WriteReportForStop() {
  ExclusiveLock locked(g_lock);
  if (g_buffer == nullptr) return;
  HANDLE file = g_file;
  g_buffer->WriteOutForStop([file](std::string_view bytes, uint64_t offset, size_t& written) {
    // What does not go out stays held for the run's next write-out.
    return WritePositioned(file, bytes, offset, written) == 0 ? 0 : kReportOtherFailure;
  });
}

}  // namespace rolstat
