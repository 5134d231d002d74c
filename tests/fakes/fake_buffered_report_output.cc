/*
 * Keeps the report in a string that the run's writes and a stop's writes both reach through Put,
 * so the same limits hold for both.
 */
#include "fakes/fake_buffered_report_output.h"

#include <algorithm>

namespace rolstat {

void FakeBufferedReportOutput::StopProcess() {
  // Goes to Put, not HostWrite, so a stop's writes are not counted and cannot set off another
  // stop.
  buffer().WriteOutForStop([this](std::string_view bytes, uint64_t offset, size_t& written) {
    return Put(bytes, offset, written);
  });
  file_at_stop_ = file_;
}

int FakeBufferedReportOutput::HostCreate(const std::string&) {
  file_.clear();
  host_open_ = true;
  return 0;
}

int FakeBufferedReportOutput::HostWrite(std::string_view bytes, uint64_t offset, size_t& written) {
  // Counting starts at 1, so the default 0 never matches.
  const bool stop_here = ++host_writes_ == stop_at_write_;
  if (stop_here && !stop_after_write_) StopProcess();
  const int failure = Put(bytes, offset, written);
  if (stop_here && stop_after_write_) StopProcess();
  return failure;
}

int FakeBufferedReportOutput::Put(std::string_view bytes, uint64_t offset, size_t& written) {
  if (offset >= capacity_) return kReportNoSpace;
  // With capacity 10, five bytes at offset 8 store two and succeed; the next write, at 10, fails.
  written = std::min({bytes.size(), most_, static_cast<size_t>(capacity_ - offset)});
  const size_t at = static_cast<size_t>(offset);
  if (file_.size() < at + written) file_.resize(at + written, '\0');
  file_.replace(at, written, bytes.substr(0, written));
  return 0;
}

int FakeBufferedReportOutput::HostClose() {
  host_open_ = false;
  return 0;
}

}  // namespace rolstat
