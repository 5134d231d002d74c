#include "fakes/fake_buffered_report_output.h"

#include <algorithm>

namespace rolstat {

void FakeBufferedReportOutput::StopProcess() {
  const std::string_view held = buffer().TakeForStop();
  file_.append(held.substr(0, std::min(held.size(), capacity_ - std::min(capacity_, file_.size()))));
  buffer().EndStop();
}

int FakeBufferedReportOutput::HostCreate(const std::string&) {
  file_.clear();
  host_open_ = true;
  return 0;
}

int FakeBufferedReportOutput::HostWrite(std::string_view bytes, size_t& written) {
  ++host_writes_;
  if (file_.size() >= capacity_) return kReportNoSpace;
  written = std::min({bytes.size(), most_, capacity_ - file_.size()});
  file_.append(bytes.substr(0, written));
  return 0;
}

int FakeBufferedReportOutput::HostClose() {
  host_open_ = false;
  return 0;
}

}  // namespace rolstat
