#pragma once

#include <cstdint>
#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
// It is created anew, or an older one replaced, and shared with readers,
// writers and deleters as the data files are: nothing is ever locked. A
// link by the report's name (a symbolic link, a junction, a hard link) is
// replaced by a file of the report's own, never followed or written through.
class WindowsReportOutput final : public BufferedReportOutput {
 public:
  ~WindowsReportOutput() override;

 private:
  // `name` is a DOS name, in code page 437.
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) override;
  int HostClose() override;

  void* file_ = nullptr;  // the Win32 handle while open
};

// The failure number of a report-output Win32 error number: the same
// numbers, for the same kinds of failure, as on POSIX.
int ReportFailureNumber(uint32_t win32_error);

// The open step of creating the report, once any link by its name is gone:
// opens or creates `name` (a DOS name, in code page 437) without following a
// link and empties it. A name that is a link again by now is refused
// (kReportRefused) and left as it is. Sets `file` to the Win32 handle on
// success.
int OpenReportFile(const std::string& name, void*& file);

}  // namespace rolstat
