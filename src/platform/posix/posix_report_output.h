#pragma once

#include <string>

#include "platform/common/buffered_report_output.h"

namespace rolstat {

// The report as a file in the current directory, written through a buffer.
// A symbolic link or a hard link by the report's name is replaced by a file
// of the report's own, never followed or written through.
class PosixReportOutput final : public BufferedReportOutput {
 public:
  ~PosixReportOutput() override;

 private:
  int HostCreate(const std::string& name) override;
  int HostWrite(std::string_view bytes, uint64_t offset, size_t& written) override;
  int HostClose() override;

  int fd_ = -1;
};

// The failure number of a report-output errno value.
int ReportFailureNumber(int err);

// The open step of creating the report, once any link by its name is gone:
// opens or creates `name` without following a link and empties it. A name
// that is a link again by now is refused (kReportRefused) and left as it is.
// Sets `fd` on success.
int OpenReportFile(const std::string& name, int& fd);

}  // namespace rolstat
