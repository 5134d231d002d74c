/*
 * Gathers report bytes in a buffer and hands them to the host when it is full, flushed or closed.
 * Write fails until Create succeeds. The buffer's free room is offered anew after these steps.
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
  OfferHeldRoom();
  return 0;
}

int BufferedReportOutput::Write(std::string_view bytes) {
  if (!open_) return kReportOtherFailure;
  while (!bytes.empty()) {
    if (buffer_->Room() == 0) {
      if (const int failure = Flush(); failure != 0) return failure;
    }
    // With 10 bytes of room and 25 given, 10 go in and the next pass flushes.
    const size_t part = std::min(bytes.size(), buffer_->Room());
    buffer_->Append(bytes.substr(0, part));
    bytes.remove_prefix(part);
  }
  OfferHeldRoom();
  return 0;
}

int BufferedReportOutput::Flush() {
  if (!open_) return 0;
  // What could not be written is dropped, so that a later close does not
  // try the failing write again.
  const int failure =
      buffer_->WriteOut([this](std::string_view bytes, uint64_t offset, size_t& written) {
        return HostWrite(bytes, offset, written);
      });
  OfferHeldRoom();
  return failure;
}

int BufferedReportOutput::Close() {
  if (!open_) return 0;
  int failure = Flush();
  // Runs even after a failed flush, whose failure is then the one returned.
  const int closing = HostClose();
  if (failure == 0) failure = closing;
  open_ = false;
  OfferHeldRoom();
  return failure;
}

void BufferedReportOutput::OfferHeldRoom() {
  // Once closed, an empty Room replaces the earlier offer.
  OfferRoom(open_ ? Room{buffer_->Free(), buffer_->Room(), &buffer_->HeldCount()} : Room{});
}

}  // namespace rolstat
