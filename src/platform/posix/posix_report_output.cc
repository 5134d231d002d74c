#include "platform/posix/posix_report_output.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/posix_own_files.h"
#include "platform/posix/posix_report_stop.h"

namespace rolstat {
namespace {

// Tries at a name of the program's own before giving up: each such name
// taken already (someone's file) costs one.
constexpr unsigned kOwnNameAttempts = 64;

// Every signal is held back from the report's new file being made until it
// stands under the report's name: nothing that a handler can see ends or
// stops the process in between. A kill still can; what it leaves, the next
// run clears (RemoveDeadRunsFiles).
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
// the new file only takes its name: a folder by that name, or a report that
// this user may not write (root may), of one name or of several. Anything
// else by the name is replaced.
int RefusedAsItIs(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) return 0;
  if (S_ISDIR(info.st_mode)) return kReportRefused;
  if (!S_ISREG(info.st_mode)) return 0;
  if (faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES) return 0;
  return kReportRefused;
}

// An unnamed new file in the current directory, where the file system
// makes one; -1 otherwise. Until it is given a name no kill leaves it behind.
int UnnamedFile() {
#ifdef O_TMPFILE
  return ::open(".", O_WRONLY | O_TMPFILE | O_CLOEXEC | O_NOCTTY, 0666);
#else
  return -1;
#endif
}

// Gives the unnamed file `fd` the name `own`: 0 or the errno value. Through
// the descriptor where this process may, else through its name in /proc.
int GiveName(int fd, const std::string& own) {
#ifdef AT_EMPTY_PATH
  if (linkat(fd, "", AT_FDCWD, own.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
#endif
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, path.c_str(), AT_FDCWD, own.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// The report's new file, locked, under the name `own`: the descriptor, -1
// with errno set. Made unnamed and named only now where the host allows,
// else made by that name with an exclusive create.
int MakeOwnFile(const std::string& own, bool& unnamed_refused) {
  if (!unnamed_refused) {
    const int fd = UnnamedFile();
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);
      const int error = GiveName(fd, own);
      if (error == 0) return fd;
      ::close(fd);
      if (error == EEXIST) {
        errno = EEXIST;
        return -1;
      }
    }
    unnamed_refused = true;
  }
  const int fd =
      ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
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
  RemoveDeadRunsFiles(name);
  if (const int refused = RefusedAsItIs(name); refused != 0) return refused;
  SignalsHeld held;
  bool unnamed_refused = false;
  for (unsigned attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    const std::string own = OwnName(name, attempt);
    const int made = MakeOwnFile(own, unnamed_refused);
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
    flock(made, LOCK_UN);
    fd = made;
    return 0;
  }
  return ReportFailureNumber(EEXIST);
}

PosixReportOutput::~PosixReportOutput() { Close(); }

int PosixReportOutput::HostCreate(const std::string& name) {
  const int failure = CreateReportFile(name, fd_);
  if (failure != 0) return failure;
  struct stat made {};
  if (fstat(fd_, &made) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    return ReportFailureNumber(error);
  }
  name_ = name;
  device_ = made.st_dev;
  inode_ = made.st_ino;
  // A signal that ends or stops the run writes out what is held back first,
  // whether or not the run has a terminal.
  RememberReportForStops(fd_, buffer());
  return 0;
}

int PosixReportOutput::ConfirmName() {
  if (fd_ < 0) return kReportOtherFailure;
  struct stat now {};
  if (lstat(name_.c_str(), &now) != 0) {
    return errno == ENOENT ? kReportReplaced : ReportFailureNumber(errno);
  }
  return now.st_dev == device_ && now.st_ino == inode_ ? 0 : kReportReplaced;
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
