#pragma once
// The hosts' buffered report output over a file in memory, for runs that
// must show when what is written reaches the file: the file can be made to
// fill up, or to take only a few bytes a call, and a stop of the process
// can be made to come in the middle of a host write.

#include <cstdint>
#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

class FakeBufferedReportOutput final : public BufferedReportOutput {
 public:
  ~FakeBufferedReportOutput() override { Close(); }

  int ConfirmName() override { return host_open_ ? 0 : kReportOtherFailure; }
  bool InUse() const override { return false; }

  // Only `capacity` bytes fit; a write beyond them keeps what fits, then
  // fails with kReportNoSpace. Stops' writes too.
  void LimitSpace(size_t capacity) { capacity_ = capacity; }
  // Each host write takes at most `most` bytes.
  void TakeAtMost(size_t most) { most_ = most; }
  // Writes out what is held back as a stop of the process would.
  void StopProcess();
  // The host write numbered `write` (from 1) is met by a stop of the
  // process, which writes out what is held back, as a signal landing there
  // would: before the write reaches the file, or after it did and before
  // the run learns of it.
  void StopDuring(int write, bool after_the_write) {
    stop_at_write_ = write;
    stop_after_write_ = after_the_write;
  }

  // The file's bytes, now and as the last stop left them.
  const std::string& file() const { return file_; }
  const std::string& file_at_stop() const { return file_at_stop_; }
  int host_writes() const { return host_writes_; }
  bool host_open() const { return host_open_; }

 private:
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) override;
  int HostClose() override;
  // The positioned write both the run's and the stops' writes make.
  int Put(std::string_view bytes, uint64_t offset, size_t& written);

  std::string file_;
  std::string file_at_stop_;
  size_t capacity_ = std::string::npos;
  size_t most_ = std::string::npos;
  int host_writes_ = 0;
  int stop_at_write_ = 0;
  bool stop_after_write_ = false;
  bool host_open_ = false;
};

}  // namespace rolstat
