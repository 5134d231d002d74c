#include "platform/posix/posix_report_stop.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace rolstat {
namespace {

std::atomic<int> g_fd{-1};
std::atomic<ReportBuffer*> g_buffer{nullptr};

static_assert(std::atomic<ReportBuffer*>::is_always_lock_free);

}  // namespace

void RememberReportForStops(int fd, ReportBuffer& buffer) {
  g_fd.store(fd, std::memory_order_relaxed);
  g_buffer.store(&buffer, std::memory_order_release);
}

void ForgetReportForStops() {
  g_buffer.store(nullptr, std::memory_order_release);
  g_fd.store(-1, std::memory_order_relaxed);
}

void WriteReportForStop() {
  ReportBuffer* buffer = g_buffer.load(std::memory_order_acquire);
  if (buffer == nullptr) return;
  const int fd = g_fd.load(std::memory_order_relaxed);
  const int saved_errno = errno;  // the run may go on after a stop
  std::string_view bytes = buffer->TakeForStop();
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  buffer->EndStop();
  errno = saved_errno;
}

}  // namespace rolstat
