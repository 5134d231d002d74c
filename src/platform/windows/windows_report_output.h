#pragma once

#include <cstdint>
#include <string>

#include "platform/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
// It is created anew, or an older one replaced, and shared with readers,
// writers and deleters as the data files are: nothing is ever locked.
class WindowsReportOutput final : public BufferedReportOutput {
 public:
  ~WindowsReportOutput() override;

 private:
  // `name` is a DOS name, in code page 437.
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, size_t& written) override;
  int HostClose() override;

  void* file_ = nullptr;  // the Win32 handle while open
};

// The failure number of a report-output Win32 error number: the same
// numbers, for the same kinds of failure, as on POSIX.
int ReportFailureNumber(uint32_t win32_error);

}  // namespace rolstat
