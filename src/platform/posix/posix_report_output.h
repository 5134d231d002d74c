#pragma once

#include <string>

#include "platform/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
class PosixReportOutput final : public BufferedReportOutput {
 public:
  ~PosixReportOutput() override;

 private:
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, size_t& written) override;
  int HostClose() override;

  int fd_ = -1;
};

// The failure number of a report-output errno value.
int ReportFailureNumber(int err);

}  // namespace rolstat
