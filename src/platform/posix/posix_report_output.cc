#include "platform/posix/posix_report_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/posix_report_stop.h"
#include "platform/posix/posix_terminal_restore.h"

namespace rolstat {

int ReportFailureNumber(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kReportRefused;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kReportNoSpace;
    case EIO:
      return kReportDeviceError;
    case ENOENT:
    case ENOTDIR:
      return kReportNoDirectory;
    default:
      return kReportOtherFailure;
  }
}

PosixReportOutput::~PosixReportOutput() { Close(); }

int PosixReportOutput::HostCreate(const std::string& name) {
  // O_NONBLOCK keeps the open of a named pipe that nobody reads from
  // waiting for ever (it fails with ENXIO instead); writes then block as usual.
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return ReportFailureNumber(errno);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  // A signal that ends the run writes out what is held back first.
  RememberReportForStops(fd_, buffer());
  InstallExitSignalHandlers();
  return 0;
}

int PosixReportOutput::HostWrite(std::string_view bytes, size_t& written) {
  for (;;) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n >= 0) {
      written = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return ReportFailureNumber(errno);
  }
}

int PosixReportOutput::HostClose() {
  ForgetReportForStops();
  const int result = ::close(fd_);
  fd_ = -1;
  return result != 0 && errno != EINTR ? ReportFailureNumber(errno) : 0;
}

}  // namespace rolstat
