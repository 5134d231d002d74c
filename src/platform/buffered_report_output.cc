#include "platform/buffered_report_output.h"

namespace rolstat {

int BufferedReportOutput::Create(const std::string& name) {
  Close();
  const int failure = HostCreate(name);
  if (failure != 0) return failure;
  open_ = true;
  pending_.clear();
  return 0;
}

int BufferedReportOutput::Write(std::string_view bytes) {
  if (!open_) return kReportOtherFailure;
  pending_.append(bytes);
  return pending_.size() >= kBufferLimit ? Flush() : 0;
}

int BufferedReportOutput::Flush() {
  if (!open_) return 0;
  size_t done = 0;
  int failure = 0;
  while (done < pending_.size()) {
    size_t written = 0;
    failure = HostWrite(std::string_view(pending_).substr(done), written);
    if (failure == 0 && written == 0) failure = kReportOtherFailure;  // it would never end
    if (failure != 0) break;
    done += written;
  }
  // What could not be written is dropped, so that a later close does not
  // try the failing write again.
  pending_.clear();
  return failure;
}

int BufferedReportOutput::Close() {
  if (!open_) return 0;
  int failure = Flush();
  const int closing = HostClose();
  if (failure == 0) failure = closing;
  open_ = false;
  return failure;
}

}  // namespace rolstat
