#pragma once
// The report file: plain bytes, created or replaced in the current directory.
// Every call returns 0 or a failure number for the fatal-error path:
//   70 creating or writing refused (permission, read-only file system)
//   61 no space left on the device
//   72 an input/output error
//   76 the current directory is gone or is not a directory
//   75 anything else

#include <string>
#include <string_view>

namespace rolstat {

inline constexpr int kReportRefused = 70;
inline constexpr int kReportNoSpace = 61;
inline constexpr int kReportDeviceError = 72;
inline constexpr int kReportNoDirectory = 76;
inline constexpr int kReportOtherFailure = 75;

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  virtual int Create(const std::string& name) = 0;
  // Writes may be held back in a buffer; Flush and Close push them out, and
  // so does a stop of the process (a signal, Ctrl+C, a closed window).
  virtual int Write(std::string_view bytes) = 0;
  virtual int Flush() = 0;
  // Closes after pushing out what is held; closing a closed report is a no-op.
  virtual int Close() = 0;
  virtual bool IsOpen() const = 0;
};

}  // namespace rolstat
