/*
 * Gathers report bytes in one block and hands them to the host when room runs out, at Flush and at
 * Close. Write copies bytes in; Reserve and Commit let the caller build them in place, with
 * nothing else written between the two.
 */
#include "platform/common/buffered_report_output.h"

#include <algorithm>

namespace rolstat {

int BufferedReportOutput::Create(const std::string& name) {
  Close();
  buffer_->Reset();
  const int failure = HostCreate(name);
  if (failure != 0) return failure;
  open_ = true;
  return 0;
}

int BufferedReportOutput::Write(std::string_view bytes) {
  if (!open_) return kReportOtherFailure;
  while (!bytes.empty()) {
    if (buffer_->Room() == 0) {
      // A block filled exactly stays held until another byte comes.
      if (const int failure = Flush(); failure != 0) return failure;
    }
    const size_t part = std::min(bytes.size(), buffer_->Room());
    buffer_->Append(bytes.substr(0, part));
    bytes.remove_prefix(part);
  }
  return 0;
}

char* BufferedReportOutput::Reserve(size_t size) {
  // A closed output gives the spare too, so Commit then ends in Write's refusal.
  reserved_ = open_ && size <= buffer_->Room() ? buffer_->Free() : spare_;
  return reserved_;
}

int BufferedReportOutput::Commit(size_t made) {
  if (reserved_ == spare_) return Write(std::string_view(spare_, made));
  buffer_->Added(made);
  return 0;
}

int BufferedReportOutput::Flush() {
  if (!open_) return 0;
  // What could not be written is dropped, so that a later close does not
  // try the failing write again.
  return buffer_->WriteOut([this](std::string_view bytes, uint64_t offset, size_t& written) {
    return HostWrite(bytes, offset, written);
  });
}

int BufferedReportOutput::Close() {
  if (!open_) return 0;
  int failure = Flush();
  // The host closes even after a failed flush, and the flush's failure is the one returned.
  const int closing = HostClose();
  if (failure == 0) failure = closing;
  open_ = false;
  return failure;
}

}  // namespace rolstat
