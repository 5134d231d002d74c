#pragma once
// The report as a file, written through a buffer: what every host's report
// output does, over the host's own create, write and close. The buffer goes
// out when it is full, at Flush and at Close; a host side also hands it to
// its stop handlers (ReportBuffer), so that a run stopped by a signal, by
// Ctrl+C or by a closed window leaves every byte written so far in the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/common/report_buffer.h"
#include "platform/report_output.h"

namespace rolstat {

class BufferedReportOutput : public ReportOutput {
 public:
  BufferedReportOutput() = default;
  BufferedReportOutput(const BufferedReportOutput&) = delete;
  BufferedReportOutput& operator=(const BufferedReportOutput&) = delete;

  int Create(const std::string& name) final;
  int Write(std::string_view bytes) final;
  int Flush() final;
  int Close() final;
  bool IsOpen() const final { return open_; }

 protected:
  // The host's file calls; each returns 0 or a failure number. A host side
  // calls Close() in its destructor, while its calls still exist.
  // Creates or empties the file `name` in the current directory; on
  // success the host's stop handlers write out buffer() from then on.
  virtual int HostCreate(const std::string& name) = 0;
  // Writes some of `bytes` at file offset `offset` (never none on
  // success); `written` tells how many. A stop may write the same bytes at
  // the same offset meanwhile.
  virtual int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) = 0;
  // Takes buffer() from the stop handlers, then closes.
  virtual int HostClose() = 0;

  ReportBuffer& buffer() { return *buffer_; }

 private:
  // A text is made in the held block where it has the room (the room
  // offered), else in a spare that its Commit writes as Write would, so
  // that the bytes and where they go out are the same either way.
  char* ReserveElsewhere(size_t) final { return spare_; }
  int CommitElsewhere(size_t made) final { return Write(std::string_view(spare_, made)); }
  // Offers the held block's free bytes while open, none while closed.
  void OfferHeldRoom();

  bool open_ = false;
  char spare_[kMostReserved];
  // Made once with the output and never moved, outside the object, which
  // may live on a stack of any size: the block may grow without meeting a
  // stack's limit. It outlives every stop that may write it out, as the
  // host side's destructor takes it from the stop handlers (Close) first.
  const std::unique_ptr<ReportBuffer> buffer_ = std::make_unique_for_overwrite<ReportBuffer>();
};

}  // namespace rolstat
