#pragma once
// The report as a file, written through a buffer: what every host's report
// output does, over the host's own create, write and close.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/report_output.h"

namespace rolstat {

class BufferedReportOutput : public ReportOutput {
 public:
  int Create(const std::string& name) final;
  int Write(std::string_view bytes) final;
  int Flush() final;
  int Close() final;
  bool IsOpen() const final { return open_; }

 protected:
  // The host's file calls; each returns 0 or a failure number. A host side
  // calls Close() in its destructor, while its calls still exist.
  // Creates or empties the file `name` in the current directory.
  virtual int HostCreate(const std::string& name) = 0;
  // Writes some of `bytes` (never none on success); `written` tells how many.
  virtual int HostWrite(std::string_view bytes, size_t& written) = 0;
  virtual int HostClose() = 0;

 private:
  static constexpr size_t kBufferLimit = 64 * 1024;
  bool open_ = false;
  std::string pending_;
};

}  // namespace rolstat
