/*
 * Collects one report's bytes, which stay readable after Close until the next successful Create.
 */
#include "fakes/fake_report_output.h"

namespace rolstat {

int FakeReportOutput::Create(const std::string& name) {
  if (create_failure_ != 0) return create_failure_;
  name_ = name;
  bytes_.clear();
  open_ = true;
  created_ = true;
  return 0;
}

int FakeReportOutput::Write(std::string_view bytes) {
  if (!open_) return kReportOtherFailure;
  // The limit may be set below what is already written; room is then 0 instead of wrapping round.
  const size_t room = capacity_ > bytes_.size() ? capacity_ - bytes_.size() : 0;
  if (bytes.size() > room) {
    bytes_.append(bytes.substr(0, room));
    return space_failure_;
  }
  bytes_.append(bytes);
  return 0;
}

int FakeReportOutput::Close() {
  if (!open_) return 0;
  open_ = false;
  return 0;
}

}  // namespace rolstat
