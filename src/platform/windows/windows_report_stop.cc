#include "platform/windows/windows_report_stop.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace rolstat {
namespace {

std::atomic<void*> g_file{nullptr};
std::atomic<ReportBuffer*> g_buffer{nullptr};

}  // namespace

void RememberReportForStops(void* file, ReportBuffer& buffer) {
  g_file.store(file, std::memory_order_relaxed);
  g_buffer.store(&buffer, std::memory_order_release);
}

void ForgetReportForStops() {
  g_buffer.store(nullptr, std::memory_order_release);
  g_file.store(nullptr, std::memory_order_relaxed);
}

void WriteReportForStop() {
  ReportBuffer* buffer = g_buffer.load(std::memory_order_acquire);
  if (buffer == nullptr) return;
  HANDLE file = static_cast<HANDLE>(g_file.load(std::memory_order_relaxed));
  std::string_view bytes = buffer->TakeForStop();
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size(), ReportBuffer::kCapacity));
    if (!WriteFile(file, bytes.data(), size, &done, nullptr) || done == 0) break;
    bytes.remove_prefix(done);
  }
  buffer->EndStop();
}

}  // namespace rolstat
