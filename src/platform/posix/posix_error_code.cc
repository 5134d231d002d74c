#include "platform/posix/posix_error_code.h"

#include <cerrno>

namespace rolstat {
namespace {

struct ErrorRow {
  int host_error;
  int code;
};

constexpr ErrorRow kErrorTable[] = {
    // The file itself is missing. (A missing directory in the name also
    // reports ENOENT; the open tells the two apart by looking at the parent.)
    {ENOENT, kDosFileNotFound},
    // A directory of the name is a file, or the name is longer or deeper
    // than the host can follow: DOS knows all of these as a bad path.
    {ENOTDIR, kDosPathNotFound},
    {ENAMETOOLONG, kDosPathNotFound},
    {ELOOP, kDosPathNotFound},
    // The process or the whole system is out of descriptors.
    {EMFILE, kDosTooManyOpenFiles},
    {ENFILE, kDosTooManyOpenFiles},
    // Refused: permissions, a read-only file system, or a directory opened
    // as a file (DOS refuses that open too).
    {EACCES, kDosAccessDenied},
    {EPERM, kDosAccessDenied},
    {EROFS, kDosAccessDenied},
    {EISDIR, kDosAccessDenied},
    // A handle this program does not hold.
    {EBADF, kDosInvalidHandle},
    {ENOMEM, kDosNotEnoughMemory},
    // The medium or the device behind the name is not there.
    {ENXIO, kDosDriveNotReady},
    {ENODEV, kDosDriveNotReady},
#ifdef ENOMEDIUM
    {ENOMEDIUM, kDosDriveNotReady},
#endif
    // Another program holds the file in a way that shuts readers out.
    {ETXTBSY, kDosSharingViolation},
    {EAGAIN, kDosLockViolation},
    // The device failed the transfer: the fault DOS would have failed in its
    // device-error handler.
    {EIO, kDosDeviceFault},
};

}  // namespace

int DosErrorCode(int host_error) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.host_error == host_error) return row.code;
  }
  // ESPIPE, EINVAL, EOVERFLOW and anything else the table does not name.
  return kDosGeneralFailure;
}

}  // namespace rolstat
