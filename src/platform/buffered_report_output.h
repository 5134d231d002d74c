#pragma once
// The report as a file, written a line at a time: what every host's report
// output does, over the host's own create, write and close. Each line goes
// to the host the moment its line end is written, so a failing write is seen
// at the line it fails on, and a run that is stopped in any way (a signal,
// Ctrl+C, a closed window) leaves every finished line in the file. Only the
// start of an unfinished line is held back, until its end, a flush or the
// close.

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
  // Hands `bytes` to the host in full.
  int WriteOut(std::string_view bytes);

  bool open_ = false;
  std::string pending_;  // the start of a line not yet ended
};

}  // namespace rolstat
