#pragma once

#include <string>

#include "platform/report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
class PosixReportOutput final : public ReportOutput {
 public:
  ~PosixReportOutput() override;
  int Create(const std::string& name) override;
  int Write(std::string_view bytes) override;
  int Flush() override;
  int Close() override;
  bool IsOpen() const override { return fd_ >= 0; }

 private:
  static constexpr size_t kBufferLimit = 64 * 1024;
  int fd_ = -1;
  std::string pending_;
};

// The failure number of a report-output errno value.
int ReportFailureNumber(int err);

}  // namespace rolstat
