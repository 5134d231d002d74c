#include "platform/posix/posix_report_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int PosixReportOutput::Create(const std::string& name) {
  Close();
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
  pending_.clear();
  return 0;
}

int PosixReportOutput::Write(std::string_view bytes) {
  if (fd_ < 0) return kReportOtherFailure;
  pending_.append(bytes);
  return pending_.size() >= kBufferLimit ? Flush() : 0;
}

int PosixReportOutput::Flush() {
  if (fd_ < 0) return 0;
  size_t done = 0;
  int failure = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = ReportFailureNumber(errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  // What could not be written is dropped, so that a later close does not
  // try the failing write again.
  pending_.clear();
  return failure;
}

int PosixReportOutput::Close() {
  if (fd_ < 0) return 0;
  int failure = Flush();
  if (::close(fd_) != 0 && failure == 0 && errno != EINTR) failure = ReportFailureNumber(errno);
  fd_ = -1;
  return failure;
}

}  // namespace rolstat
