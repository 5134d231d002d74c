#include "platform/posix/posix_report_output.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/posix/posix_report_stop.h"

namespace rolstat {
namespace {

// Tries at a name of the program's own before giving up: each such name
// taken already (a run that was killed, or someone's file) costs one.
constexpr unsigned kOwnNameAttempts = 64;

// A name for the report's new file, beside it and nobody else's: hidden,
// after the report and this process, and different at every attempt.
std::string OwnName(const std::string& name, unsigned attempt) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long mark = static_cast<unsigned long>(now.tv_nsec) ^ (attempt * 2654435761ul);
  return "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + "-" +
         std::to_string(mark % 1000000ul);
}

// Every signal is held back from the report's new file being made until it
// stands under the report's name: nothing ends or stops the process in
// between, so no file of the program's own is left under a name of its own.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

// What opening the older report to write it refused stays refused, though
// the new file only takes its name: a folder by that name, or a report of
// one name that this user may not write (root may). Anything else by the
// name is replaced.
int RefusedAsItIs(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) return 0;
  if (S_ISDIR(info.st_mode)) return kReportRefused;
  if (!S_ISREG(info.st_mode) || info.st_nlink != 1) return 0;
  if (faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES) return 0;
  return kReportRefused;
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

int CreateReportFile(const std::string& name, int& fd) {
  if (const int refused = RefusedAsItIs(name); refused != 0) return refused;
  SignalsHeld held;
  for (unsigned attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    const std::string own = OwnName(name, attempt);
    const int made =
        ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (made < 0) {
      if (errno == EEXIST) continue;
      return ReportFailureNumber(errno);
    }
    // In one step the report's name stands for the new file, whatever it
    // stood for before (a file, a link, a pipe, a device): that is never
    // opened, and the report is there under its name from its first line on.
    if (rename(own.c_str(), name.c_str()) != 0) {
      const int failure = ReportFailureNumber(errno);
      unlink(own.c_str());
      ::close(made);
      return failure;
    }
    fd = made;
    return 0;
  }
  return ReportFailureNumber(EEXIST);
}

PosixReportOutput::~PosixReportOutput() { Close(); }

int PosixReportOutput::HostCreate(const std::string& name) {
  const int failure = CreateReportFile(name, fd_);
  if (failure != 0) return failure;
  // A signal that ends or stops the run writes out what is held back first,
  // whether or not the run has a terminal.
  RememberReportForStops(fd_, buffer());
  return 0;
}

int PosixReportOutput::HostWrite(std::string_view bytes, uint64_t offset, size_t& written) {
  const int error = WritePositioned(fd_, bytes, offset, written);
  return error == 0 ? 0 : ReportFailureNumber(error);
}

int PosixReportOutput::HostClose() {
  ForgetReportForStops();
  const int result = ::close(fd_);
  fd_ = -1;
  return result != 0 && errno != EINTR ? ReportFailureNumber(errno) : 0;
}

}  // namespace rolstat
