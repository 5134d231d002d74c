#pragma once

#include <sys/types.h>

#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
// It is always a new file of the report's own that takes over the report's
// name: whatever stood there (an older report, a symbolic or hard link, a
// named pipe, a device) is replaced as a name, never opened or written
// through.
class PosixReportOutput final : public BufferedReportOutput {
 public:
  ~PosixReportOutput() override;

  // The file's identity (device and inode) against what the name stands for.
  int ConfirmName() override;
  bool InUse() const override { return false; }  // nothing holds a file against its replacement

 private:
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) override;
  int HostClose() override;

  int fd_ = -1;
  std::string name_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The failure number of a report-output errno value.
int ReportFailureNumber(int err);

// Creates the report `name` in the current directory: a new file, unnamed
// where the file system allows, given a name of the program's own there
// and moved over `name` in one step before anything is written. A folder
// by that name, or an older report this user may not write, is refused
// (kReportRefused) as opening it would be. No file of the program's own is
// left on any way out the process sees; what a kill left there, for this
// report, an earlier run's, is removed first. Sets `fd` on success.
int CreateReportFile(const std::string& name, int& fd);

}  // namespace rolstat
