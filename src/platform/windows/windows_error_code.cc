#include "platform/windows/windows_error_code.h"

#include <windows.h>

namespace rolstat {
namespace {

// The highest Win32 error number that is still the DOS number of the same
// error.
constexpr uint32_t kLastDosNumber = 88;

struct ErrorRow {
  uint32_t win32_error;
  int code;
};

constexpr ErrorRow kErrorTable[] = {
    // The device failed the transfer.
    {ERROR_CRC, kDosDeviceFault},
    {ERROR_SECTOR_NOT_FOUND, kDosDeviceFault},
    {ERROR_READ_FAULT, kDosDeviceFault},
    {ERROR_GEN_FAILURE, kDosDeviceFault},
    {ERROR_IO_DEVICE, kDosDeviceFault},
    {ERROR_DISK_OPERATION_FAILED, kDosDeviceFault},
    {ERROR_FILE_CORRUPT, kDosDeviceFault},
    {ERROR_DISK_CORRUPT, kDosDeviceFault},
    // A name the system cannot follow: a bad character, a name or path too
    // long, a directory name that is none, too many links. DOS knows all of
    // these as a bad path.
    {ERROR_INVALID_NAME, kDosPathNotFound},
    {ERROR_BAD_PATHNAME, kDosPathNotFound},
    {ERROR_DIRECTORY, kDosPathNotFound},
    {ERROR_FILENAME_EXCED_RANGE, kDosPathNotFound},
    {ERROR_BUFFER_OVERFLOW, kDosPathNotFound},
    {ERROR_CANT_RESOLVE_FILENAME, kDosPathNotFound},
    // A file on its way out is no longer there, as on POSIX after unlink.
    {ERROR_DELETE_PENDING, kDosFileNotFound},
    // Refused by rights rather than by the file.
    {ERROR_PRIVILEGE_NOT_HELD, kDosAccessDenied},
    {ERROR_CANT_ACCESS_FILE, kDosAccessDenied},
    // The system is out of what an open or a read needs.
    {ERROR_NO_SYSTEM_RESOURCES, kDosNotEnoughMemory},
    {ERROR_NOT_ENOUGH_QUOTA, kDosNotEnoughMemory},
    // The medium or the device behind the name is not there.
    {ERROR_NO_MEDIA_IN_DRIVE, kDosDriveNotReady},
    {ERROR_DEVICE_NOT_CONNECTED, kDosDriveNotReady},
    {ERROR_UNRECOGNIZED_VOLUME, kDosDriveNotReady},
};

}  // namespace

int DosErrorCode(uint32_t win32_error) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.win32_error == win32_error) return row.code;
  }
  if (win32_error >= 1 && win32_error <= kLastDosNumber) {
    return kDosRefused + static_cast<int>(win32_error);
  }
  return kDosGeneralFailure;
}

}  // namespace rolstat
