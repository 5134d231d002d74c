#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/windows_own_files.h"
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
// taken already (someone's file) costs one.
constexpr unsigned kOwnNameAttempts = 64;

// The rename that replaces a file others hold open, where they share its
// deletion (the system's "POSIX semantics", from Windows 10 on): the
// toolchain's headers give these only to programs for that version.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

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
// what is there. `flags` is the first field's value: for the classic
// rename 1 (replace), for the rename with flags those flags; the field is
// one byte there and four here, at the same place, laid out little-endian.
std::vector<unsigned char> RenameInfo(const std::wstring& name, DWORD flags) {
  const size_t bytes = name.size() * sizeof(wchar_t);
  std::vector<unsigned char> block(offsetof(FILE_RENAME_INFO, FileName) + bytes + sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  std::memcpy(block.data(), &flags, sizeof flags);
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

// The two renames of a handle's file to the report's name.
struct Renames {
  std::vector<unsigned char> posix;
  std::vector<unsigned char> classic;
};

// An information class, or a form of it, that this system or its file
// system does not know.
bool Unknown(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// Held open by another program that shares no deleting: nothing may
// replace it until that program lets go.
bool HeldAgainstReplacing(const std::wstring& name) {
  HANDLE probe = CreateFileW(name.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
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

bool Rename(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, const std::vector<unsigned char>& info) {
  return SetFileInformationByHandle(file, kind, const_cast<unsigned char*>(info.data()),
                                    static_cast<DWORD>(info.size())) != 0;
}

// Moves the open `file`, made as `own`, over `name` in one step; 0 or the
// Win32 error. The handle's rename that replaces a file held open where
// the host has it, else its classic one, else the rename by name.
DWORD MoveOver(HANDLE file, const std::wstring& own, const std::wstring& name,
               const Renames& renames) {
  if (Rename(file, kFileRenameInfoEx, renames.posix)) return 0;
  DWORD error = GetLastError();
  if (!Unknown(error)) return error;
  if (Rename(file, FileRenameInfo, renames.classic)) return 0;
  error = GetLastError();
  if (!Unknown(error)) return error;
  return MoveFileExW(own.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : GetLastError();
}

// Makes the report's new file under a name of the program's own and puts
// it in place: the file, or a failure number with no file left behind.
// `in_use` tells whether a refusal was another program's.
int MakeInPlace(const std::wstring& name, const Renames& renames, void*& file, bool& in_use) {
  for (unsigned attempt = 0; attempt < kOwnNameAttempts; ++attempt) {
    const std::wstring own = OwnName(name, attempt);
    // Shared with no one who would delete it, so that a clean-up of another
    // run leaves it alone while this process lives.
    HANDLE made = CreateFileW(own.c_str(), GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return ReportFailureNumber(error);
    }
    // A process ended from outside (TerminateProcess) in the instant
    // between the create and the rename leaves the file under this name;
    // the next run removes it.
    // In one step the report's name stands for the new file, whatever it
    // stood for before (a file, a link): that is never opened, and the
    // report is there under its name from its first line on.
    DWORD error = MoveOver(made, own, name, renames);
    if (error == ERROR_ACCESS_DENIED && RemoveFolderLink(name))
      error = MoveOver(made, own, name, renames);
    if (error != 0) {
      in_use = (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) &&
               HeldAgainstReplacing(name);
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

int CreateReportFile(const std::string& name, void*& file, bool& in_use) {
  in_use = false;
  const std::wstring wide = WideOfCp437(name);
  RemoveDeadRunsFiles(wide);
  if (const int refused = RefusedAsItIs(wide); refused != 0) return refused;
  const Renames renames{RenameInfo(wide, kRenameReplaceIfExists | kRenamePosixSemantics),
                        RenameInfo(wide, TRUE)};
  // Ctrl+C, Ctrl+Break or a closed window wait until the new file has the
  // report's name, or is gone again.
  int failure = kReportOtherFailure;
  WithoutControlStop([&] { failure = MakeInPlace(wide, renames, file, in_use); });
  return failure;
}

int WindowsReportOutput::HostCreate(const std::string& name) {
  // Ctrl+C, Ctrl+Break or a closed window writes out what is held back first.
  InstallConsoleControlHandler();
  const int failure = CreateReportFile(name, file_, in_use_);
  if (failure != 0) return failure;
  name_ = WideOfCp437(name);
  RememberReportForStops(file_, buffer());
  return 0;
}

int WindowsReportOutput::ConfirmName() {
  if (file_ == nullptr) return kReportOtherFailure;
  BY_HANDLE_FILE_INFORMATION mine{};
  if (!GetFileInformationByHandle(static_cast<HANDLE>(file_), &mine)) return LastFailure();
  HANDLE named = CreateFileW(name_.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_DELETE_PENDING
               ? kReportReplaced
               : ReportFailureNumber(error);
  }
  BY_HANDLE_FILE_INFORMATION there{};
  const bool looked = GetFileInformationByHandle(named, &there) != 0;
  const DWORD error = GetLastError();
  CloseHandle(named);
  if (!looked) return ReportFailureNumber(error);
  const bool same = there.dwVolumeSerialNumber == mine.dwVolumeSerialNumber &&
                    there.nFileIndexHigh == mine.nFileIndexHigh &&
                    there.nFileIndexLow == mine.nFileIndexLow;
  return same ? 0 : kReportReplaced;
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
