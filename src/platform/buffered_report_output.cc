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
  const size_t line_end = bytes.rfind('\n');
  if (line_end == std::string_view::npos) {
    pending_.append(bytes);
    return 0;
  }
  // Everything up to the last line end goes out now, in one host write when
  // nothing was held back.
  const std::string_view finished = bytes.substr(0, line_end + 1);
  int failure = 0;
  if (pending_.empty()) {
    failure = WriteOut(finished);
  } else {
    pending_.append(finished);
    failure = WriteOut(pending_);
  }
  // What could not be written is dropped, so that a later close does not
  // try the failing write again.
  pending_.assign(failure == 0 ? bytes.substr(line_end + 1) : std::string_view());
  return failure;
}

int BufferedReportOutput::Flush() {
  if (!open_ || pending_.empty()) return 0;
  const int failure = WriteOut(pending_);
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

int BufferedReportOutput::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t written = 0;
    const int failure = HostWrite(bytes, written);
    if (failure != 0) return failure;
    if (written == 0) return kReportOtherFailure;  // it would never end
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace rolstat
