#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/windows/windows_terminal_restore.h"
#include "platform/windows/windows_report_stop.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which the toolchain's headers lack.
constexpr uint32_t kErrorDiskQuotaExceeded = 1295;

int LastFailure() { return ReportFailureNumber(GetLastError()); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The last part of a path.
std::wstring_view LastPart(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// Whether the open `file` is known by the name it was opened with (case
// blind). A host that resolves a link itself gives the file it points to,
// with neither a reparse point nor a second link to show for it (Wine does
// so with a POSIX symbolic link): that file is not the report's. When the
// host cannot tell the name, the file is taken as the name's own.
bool HasOwnName(HANDLE file, const std::wstring& name) {
  const std::wstring path = FilledText([file](wchar_t* buffer, uint32_t size) {
    return GetFinalPathNameByHandleW(file, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_NONE);
  });
  if (path.empty()) return true;
  const std::wstring_view found = LastPart(path);
  const std::wstring_view wanted = LastPart(name);
  return CompareStringOrdinal(found.data(), static_cast<int>(found.size()), wanted.data(),
                              static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
}

// A link by the report's name (a reparse point such as a symbolic link or a
// junction, or a file that has other names) is taken away, so that the
// report becomes a file of its own rather than written into the file the
// link stands for. The name is looked at without opening what it points to,
// and with no access that anyone's sharing could refuse.
int RemoveLinkByName(const std::wstring& name) {
  HANDLE probe = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // Nothing by that name, or nothing to see: the open finds out the rest.
  if (probe == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(probe, &info) != 0;
  const bool own_name = HasOwnName(probe, name);
  CloseHandle(probe);
  // Removing a name that the host resolves itself would remove its target.
  if (!own_name) return kReportRefused;
  if (!known) return 0;
  const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  bool removed = true;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    removed = (directory ? RemoveDirectoryW(name.c_str()) : DeleteFileW(name.c_str())) != 0;
  } else if (!directory && info.nNumberOfLinks > 1) {
    removed = DeleteFileW(name.c_str()) != 0;
  }
  return removed ? 0 : LastFailure();
}

HANDLE OpenByName(const std::wstring& name, DWORD disposition) {
  return CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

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

int OpenReportFile(const std::string& name, void*& file) {
  const std::wstring wide = WideOfCp437(name);
  // Made new where nothing is; what is there already is opened itself, not
  // what a link points to. Never an open that creates what is there: a
  // dangling link that the host resolves itself would create its target.
  HANDLE opened = OpenByName(wide, CREATE_NEW);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return ReportFailureNumber(error);
    opened = OpenByName(wide, OPEN_EXISTING);
    if (opened == INVALID_HANDLE_VALUE) {
      // Something by that name that is not there to open: such a link.
      return GetLastError() == ERROR_FILE_NOT_FOUND ? kReportRefused : LastFailure();
    }
  }
  BY_HANDLE_FILE_INFORMATION info{};
  int failure = 0;
  if (!GetFileInformationByHandle(opened, &info)) {
    failure = LastFailure();
  } else if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
             info.nNumberOfLinks != 1 || !HasOwnName(opened, wide)) {
    // A link came meanwhile: emptying or writing it would change another file.
    failure = kReportRefused;
  } else if (!SetEndOfFile(opened)) {  // a new handle stands at the start: this empties the file
    failure = LastFailure();
  }
  if (failure != 0) {
    CloseHandle(opened);
    return failure;
  }
  file = opened;
  return 0;
}

int WindowsReportOutput::HostCreate(const std::string& name) {
  int failure = RemoveLinkByName(WideOfCp437(name));
  if (failure == 0) failure = OpenReportFile(name, file_);
  if (failure != 0) return failure;
  // Ctrl+C, Ctrl+Break or a closed window writes out what is held back first.
  RememberReportForStops(file_, buffer());
  InstallConsoleControlHandler();
  return 0;
}

int WindowsReportOutput::HostWrite(std::string_view bytes, uint64_t offset, size_t& written) {
  return WritePositioned(file_, bytes, offset, written) == 0 ? 0 : LastFailure();
}

int WindowsReportOutput::HostClose() {
  // Waits for a stop that is writing through the handle.
  ForgetReportForStops();
  const bool closed = CloseHandle(static_cast<HANDLE>(file_)) != 0;
  file_ = nullptr;
  return closed ? 0 : LastFailure();
}

}  // namespace rolstat
