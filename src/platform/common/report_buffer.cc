/*
 * Passes the block between the run and a stop by compare-and-exchange on `owner_`.
 */
#include "platform/common/report_buffer.h"

#include <cstring>
#include <thread>

namespace rolstat {

void ReportBuffer::Reset() {
  start_ = 0;
  used_.store(0, std::memory_order_relaxed);
  written_.store(0, std::memory_order_relaxed);
  owner_.store(kFree, std::memory_order_release);
}

void ReportBuffer::Append(std::string_view bytes) {
  std::memcpy(Free(), bytes.data(), bytes.size());
  Added(bytes.size());
}

void ReportBuffer::CountWritten(size_t end) {
  size_t counted = written_.load(std::memory_order_relaxed);
  // A failed exchange reloads `counted`, so the count never moves back.
  while (counted < end &&
         !written_.compare_exchange_weak(counted, end, std::memory_order_release)) {
  }
}

void ReportBuffer::StartAnew() {
  while (!Take(kRunStarting)) std::this_thread::yield();
  // Must come before `written_` is cleared: from 1000 with 300 written, the next block starts at
  // 1300.
  start_ += written_.load(std::memory_order_relaxed);
  used_.store(0, std::memory_order_relaxed);
  written_.store(0, std::memory_order_relaxed);
  // Release shows the new offset and counts to whoever takes the block next.
  owner_.store(kFree, std::memory_order_release);
}

bool ReportBuffer::Take(Owner owner) {
  int expected = kFree;
  return owner_.compare_exchange_strong(expected, owner, std::memory_order_acq_rel);
}

}  // namespace rolstat
