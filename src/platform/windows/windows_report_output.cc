#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/windows_console_restore.h"
#include "platform/windows/windows_report_stop.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// The most one WriteFile is given.
constexpr size_t kMostPerWrite = 1u << 30;
// ERROR_DISK_QUOTA_EXCEEDED, which the toolchain's headers lack.
constexpr uint32_t kErrorDiskQuotaExceeded = 1295;

int LastFailure() { return ReportFailureNumber(GetLastError()); }

}  // namespace

int ReportFailureNumber(uint32_t win32_error) {
  switch (win32_error) {
    case ERROR_ACCESS_DENIED:  // also a directory of that name
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CANNOT_MAKE:
    case ERROR_PRIVILEGE_NOT_HELD:
      return kReportRefused;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:
      return kReportNoSpace;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_DISK_OPERATION_FAILED:
      return kReportDeviceError;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_DELETE_PENDING:
      return kReportNoDirectory;
    default:
      return kReportOtherFailure;
  }
}

WindowsReportOutput::~WindowsReportOutput() { Close(); }

int WindowsReportOutput::HostCreate(const std::string& name) {
  HANDLE file = CreateFileW(WideOfCp437(name).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastFailure();
  file_ = file;
  // Ctrl+C, Ctrl+Break or a closed window writes out what is held back first.
  RememberReportForStops(file_, buffer());
  InstallConsoleControlHandler();
  return 0;
}

int WindowsReportOutput::HostWrite(std::string_view bytes, size_t& written) {
  DWORD done = 0;
  const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kMostPerWrite));
  if (!WriteFile(static_cast<HANDLE>(file_), bytes.data(), size, &done, nullptr)) return LastFailure();
  written = done;
  return 0;
}

int WindowsReportOutput::HostClose() {
  ForgetReportForStops();
  const bool closed = CloseHandle(static_cast<HANDLE>(file_)) != 0;
  file_ = nullptr;
  return closed ? 0 : LastFailure();
}

}  // namespace rolstat
