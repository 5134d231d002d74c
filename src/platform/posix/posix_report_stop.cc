/*
 * Shares the open report with signal handlers through two atomics. Normal code sets and clears
 * them, while a stop loads the buffer first and does nothing when it is null.
 */
#include "platform/posix/posix_report_stop.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>

namespace rolstat {
namespace {

std::atomic<int> g_fd{-1};
std::atomic<ReportBuffer*> g_buffer{nullptr};

// With a lock inside, a handler could wait forever on the code it interrupted.
static_assert(std::atomic<ReportBuffer*>::is_always_lock_free);

}  // namespace

int WritePositioned(int fd, std::string_view bytes, uint64_t offset, size_t& written) {
  for (;;) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n >= 0) {
      written = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

void RememberReportForStops(int fd, ReportBuffer& buffer) {
  g_fd.store(fd, std::memory_order_relaxed);
  // Stored last with release order, so a handler that sees the buffer also sees its descriptor.
  g_buffer.store(&buffer, std::memory_order_release);
}

void ForgetReportForStops() {
  // Cleared first, so a handler starting between the two stores finds no buffer rather than
  // descriptor -1.
  g_buffer.store(nullptr, std::memory_order_release);
  g_fd.store(-1, std::memory_order_relaxed);
}

void WriteReportForStop() {
  ReportBuffer* buffer = g_buffer.load(std::memory_order_acquire);
  if (buffer == nullptr) return;
  const int fd = g_fd.load(std::memory_order_relaxed);
  const int saved_errno = errno;  // the run may go on after a stop
  buffer->WriteOutForStop([fd](std::string_view bytes, uint64_t offset, size_t& written) {
    // What does not go out stays held for the run's next write-out.
    return WritePositioned(fd, bytes, offset, written) == 0 ? 0 : kReportOtherFailure;
  });
  errno = saved_errno;
}

}  // namespace rolstat
