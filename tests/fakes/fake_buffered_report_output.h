#pragma once
// The hosts' buffered report output over a file in memory, for runs that
// must show when what is written reaches the file: the file can be made to
// fill up, or to take only a few bytes a call.

#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

class FakeBufferedReportOutput final : public BufferedReportOutput {
 public:
  ~FakeBufferedReportOutput() override { Close(); }

  // Only `capacity` bytes fit; a write beyond them keeps what fits, then
  // fails with kReportNoSpace.
  void LimitSpace(size_t capacity) { capacity_ = capacity; }
  // Each host write takes at most `most` bytes.
  void TakeAtMost(size_t most) { most_ = most; }
  // Writes out what is held back as a stop of the process would.
  void StopProcess();

  // The file's bytes.
  const std::string& file() const { return file_; }
  int host_writes() const { return host_writes_; }
  bool host_open() const { return host_open_; }

 private:
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, size_t& written) override;
  int HostClose() override;

  std::string file_;
  size_t capacity_ = std::string::npos;
  size_t most_ = std::string::npos;
  int host_writes_ = 0;
  bool host_open_ = false;
};

}  // namespace rolstat
