#pragma once

#include <cstdint>
#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
// It is always a new file of the report's own that takes over the report's
// name, shared with readers, writers and deleters as the data files are:
// nothing is ever locked. Whatever stood by the name (an older report, a
// symbolic link, a junction, a hard link) is replaced as a name, never
// opened or written through.
class WindowsReportOutput final : public BufferedReportOutput {
 public:
  ~WindowsReportOutput() override;

  // The file's identity (volume serial number and file index) against what
  // the name stands for.
  int ConfirmName() override;
  bool InUse() const override { return in_use_; }

 private:
  // `name` is a DOS name, in code page 437.
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) override;
  int HostClose() override;

  void* file_ = nullptr;  // the Win32 handle while open
  std::wstring name_;
  bool in_use_ = false;
};

// The failure number of a report-output Win32 error number: the same
// numbers, for the same kinds of failure, as on POSIX.
int ReportFailureNumber(uint32_t win32_error);

// Creates the report `name` (a DOS name, in code page 437) in the current
// directory: a new file under a name of the program's own there, moved over
// `name` in one step before anything is written, also over a report that
// others hold open while they share its deletion, where the system allows.
// A folder by that name, a read-only report, or one held open by a program
// that shares no deleting (`in_use` then true), is refused (kReportRefused)
// as opening it would be. No file of the program's own is left on any way
// out the program sees; what a process ended from outside in the instant
// of the take-over left there, for this report, an earlier run's, is
// removed first. Sets `file` to the Win32
// handle on success.
int CreateReportFile(const std::string& name, void*& file, bool& in_use);

}  // namespace rolstat
