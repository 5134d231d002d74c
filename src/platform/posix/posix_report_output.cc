#include "platform/posix/posix_report_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/posix_report_stop.h"
#include "platform/posix/posix_terminal_restore.h"

namespace rolstat {
namespace {

// A link by the report's name (a symbolic link, or a file that has other
// names) is taken away, so that the report becomes a file of its own rather
// than written into the file the link stands for.
int RemoveLinkByName(const std::string& name) {
  struct stat info {};
  // Nothing by that name, or nothing to see: the open finds out the rest.
  if (lstat(name.c_str(), &info) != 0) return 0;
  const bool link = S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1);
  if (!link || unlink(name.c_str()) == 0 || errno == ENOENT) return 0;
  return ReportFailureNumber(errno);
}

}  // namespace

int ReportFailureNumber(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ELOOP:  // a symbolic link by the report's name, which is never followed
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

int OpenReportFile(const std::string& name, int& fd) {
  // O_NONBLOCK keeps the open of a named pipe that nobody reads from
  // waiting for ever (it fails with ENXIO instead); writes then block as usual.
  // Not O_TRUNC: a file is only emptied once it is known to be the report's own.
  int opened;
  do {
    opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return ReportFailureNumber(errno);
  struct stat info {};
  int failure = 0;
  if (fstat(opened, &info) != 0) {
    failure = ReportFailureNumber(errno);
  } else if (S_ISREG(info.st_mode)) {
    // Another name for the same file came meanwhile: emptying it would
    // destroy that file too.
    if (info.st_nlink != 1) {
      failure = kReportRefused;
    } else {
      while (ftruncate(opened, 0) != 0) {
        if (errno != EINTR) {
          failure = ReportFailureNumber(errno);
          break;
        }
      }
    }
  }
  if (failure != 0) {
    ::close(opened);
    return failure;
  }
  const int flags = fcntl(opened, F_GETFL);
  if (flags >= 0) fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  fd = opened;
  return 0;
}

PosixReportOutput::~PosixReportOutput() { Close(); }

int PosixReportOutput::HostCreate(const std::string& name) {
  int failure = RemoveLinkByName(name);
  if (failure == 0) failure = OpenReportFile(name, fd_);
  if (failure != 0) return failure;
  // A signal that ends or stops the run writes out what is held back first,
  // whether or not the run has a terminal.
  RememberReportForStops(fd_, buffer());
  InstallExitSignalHandlers();
  InstallStopHandlers();
  return 0;
}

int PosixReportOutput::HostWrite(std::string_view bytes, uint64_t offset, size_t& written) {
  for (;;) {
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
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
