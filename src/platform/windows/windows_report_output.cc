#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/windows_report_stop.h"
#include "platform/windows/windows_terminal_restore.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which the toolchain's headers lack.
constexpr uint32_t kErrorDiskQuotaExceeded = 1295;

int LastFailure() { return ReportFailureNumber(GetLastError()); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Tries at a name of the program's own before giving up: each such name
// taken already (a run that was killed, or someone's file) costs one.
constexpr unsigned kOwnNameAttempts = 64;

// A name for the report's new file, beside it and nobody else's: after the
// report and this process, and different at every attempt.
std::wstring OwnName(const std::wstring& name, unsigned attempt) {
  const unsigned long long mark = GetTickCount64() ^ (attempt * 2654435761ull);
  return L"." + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(attempt) + L"-" + std::to_wstring(mark % 1000000ull);
}

// What opening the older report to write it refused stays refused, though
// the new file only takes its name: a folder by that name, or a read-only
// report. A link is the link's own name, and is replaced.
int RefusedAsItIs(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return 0;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0 ? kReportRefused
                                                                                  : 0;
}

// The rename of a handle's file to `name` in its own folder, replacing
// what is there.
std::vector<unsigned char> RenameInfo(const std::wstring& name) {
  const size_t bytes = name.size() * sizeof(wchar_t);
  std::vector<unsigned char> block(offsetof(FILE_RENAME_INFO, FileName) + bytes + sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(bytes);
  std::memcpy(info->FileName, name.c_str(), bytes + sizeof(wchar_t));
  return block;
}

bool DeleteThrough(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

// A symbolic link or junction to a folder by the report's name, which no
// rename replaces: deleted through a handle to the link itself, never to
// what it points to.
bool RemoveFolderLink(const std::wstring& name) {
  HANDLE link =
      CreateFileW(name.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (link == INVALID_HANDLE_VALUE) return false;
  constexpr DWORD kFolderLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool removed = GetFileInformationByHandle(link, &info) &&
                       (info.dwFileAttributes & kFolderLink) == kFolderLink && DeleteThrough(link);
  CloseHandle(link);
  return removed;
}

// Moves the open `file`, made as `own`, over `name` in one step; 0 or the
// Win32 error. The handle's own rename where the host has it, else by name.
DWORD MoveOver(HANDLE file, const std::wstring& own, const std::wstring& name,
               const std::vector<unsigned char>& rename) {
  if (SetFileInformationByHandle(file, FileRenameInfo, const_cast<unsigned char*>(rename.data()),
                                 static_cast<DWORD>(rename.size()))) {
    return 0;
  }
  DWORD error = GetLastError();
  if (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
      error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED) {
    if (MoveFileExW(own.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
    error = GetLastError();
  }
  return error;
}

// Makes the report's new file under a name of the program's own and puts
// it in place: the file, or a failure number with no file left behind.
int MakeInPlace(const std::wstring& name, const std::vector<unsigned char>& rename, void*& file) {
  for (unsigned attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    const std::wstring own = OwnName(name, attempt);
    HANDLE made = CreateFileW(own.c_str(), GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES, kShareAll,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return ReportFailureNumber(error);
    }
    // In one step the report's name stands for the new file, whatever it
    // stood for before (a file, a link): that is never opened, and the
    // report is there under its name from its first line on.
    DWORD error = MoveOver(made, own, name, rename);
    if (error == ERROR_ACCESS_DENIED && RemoveFolderLink(name))
      error = MoveOver(made, own, name, rename);
    if (error != 0) {
      const bool deleted = DeleteThrough(made);
      CloseHandle(made);
      if (!deleted) DeleteFileW(own.c_str());
      return ReportFailureNumber(error);
    }
    // Written through a handle without the right to delete the file, which
    // would keep out every reader that does not share deleting.
    HANDLE report = ReOpenFile(made, GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, 0);
    if (report != INVALID_HANDLE_VALUE) {
      CloseHandle(made);
      made = report;
    }
    file = made;
    return 0;
  }
  return ReportFailureNumber(ERROR_FILE_EXISTS);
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

int CreateReportFile(const std::string& name, void*& file) {
  const std::wstring wide = WideOfCp437(name);
  if (const int refused = RefusedAsItIs(wide); refused != 0) return refused;
  const std::vector<unsigned char> rename = RenameInfo(wide);
  // Ctrl+C, Ctrl+Break or a closed window wait until the new file has the
  // report's name, or is gone again.
  int failure = kReportOtherFailure;
  WithoutControlStop([&] { failure = MakeInPlace(wide, rename, file); });
  return failure;
}

int WindowsReportOutput::HostCreate(const std::string& name) {
  // Ctrl+C, Ctrl+Break or a closed window writes out what is held back first.
  InstallConsoleControlHandler();
  const int failure = CreateReportFile(name, file_);
  if (failure != 0) return failure;
  RememberReportForStops(file_, buffer());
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
