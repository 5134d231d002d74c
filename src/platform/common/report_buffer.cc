#include "platform/common/report_buffer.h"

#include <cstring>

namespace rolstat {

void ReportBuffer::Append(std::string_view bytes) {
  const size_t used = used_.load(std::memory_order_relaxed);
  std::memcpy(bytes_ + used, bytes.data(), bytes.size());
  used_.store(used + bytes.size(), std::memory_order_release);
}

std::string_view ReportBuffer::TakeForStop() {
  if (!Take(kStopWriting)) return {};
  const size_t from = written_.load(std::memory_order_relaxed);
  const size_t to = used_.load(std::memory_order_acquire);
  written_.store(to, std::memory_order_relaxed);
  return std::string_view(bytes_ + from, to - from);
}

void ReportBuffer::EndStop() {
  int owner = kStopWriting;
  owner_.compare_exchange_strong(owner, kFree, std::memory_order_release);
}

bool ReportBuffer::Take(Owner owner) {
  int expected = kFree;
  return owner_.compare_exchange_strong(expected, owner, std::memory_order_acq_rel);
}

}  // namespace rolstat
