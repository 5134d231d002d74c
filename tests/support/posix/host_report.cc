/*
 * Ties the report contract's host functions to the POSIX report output and its stop handling.
 */
#include "support/host_report.h"

#include <sys/stat.h>

#include "platform/posix/posix_report_output.h"
#include "platform/posix/posix_report_stop.h"

namespace rolstat {

std::unique_ptr<ReportOutput> MakeHostReportOutput() {
  return std::make_unique<PosixReportOutput>();
}

void WriteHostReportForStop() { WriteReportForStop(); }

bool IsFileOfItsOwn(const std::string& path) {
  struct stat info {};
  // lstat looks at a symbolic link itself, so S_ISREG fails for one; a path that cannot be looked
  // up gives false.
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

}  // namespace rolstat
