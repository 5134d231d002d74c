/*
 * Gives a run's new report file a name that carries its process number, and clears away such files
 * once their maker is gone. The clean-up lists entries by pattern, reads the process number back
 * from each name, and asks the system whether that process has ended. Only then is the entry
 * opened, and its checks and deletion share that one handle.
 */
#include "platform/windows/windows_own_files.h"

#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/common/own_names.h"

namespace rolstat {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Ended(uint64_t process_number) {
  // Process ids are 32 bits wide: a larger number, cut down, would ask about some other process.
  if (process_number > MAXDWORD) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process_number));
  // Any other refusal, such as access denied, counts as still running, so the file stays.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// The owner this process gives what it makes, and its user: a file owned
// by either is this user's own.
bool OwnedByThisUser(HANDLE file) {
  // Points into the descriptor, so it is not freed itself and is compared before LocalFree.
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  bool own = false;
  HANDLE token = nullptr;
  if (owner != nullptr && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    for (const TOKEN_INFORMATION_CLASS kind : {TokenOwner, TokenUser}) {
      DWORD size = 0;
      // Fails for want of a buffer, but sets the size needed.
      GetTokenInformation(token, kind, nullptr, 0, &size);
      std::vector<unsigned char> block(size);
      if (size == 0 || !GetTokenInformation(token, kind, block.data(), size, &size)) continue;
      // Both blocks start with the SID's pointer.
      PSID sid = kind == TokenOwner ? reinterpret_cast<TOKEN_OWNER*>(block.data())->Owner
                                    : reinterpret_cast<TOKEN_USER*>(block.data())->User.Sid;
      if (EqualSid(owner, sid)) own = true;
    }
    CloseHandle(token);
  }
  LocalFree(descriptor);
  return own;
}

void RemoveIfDead(const std::wstring& entry) {
  // A maker that still lives holds the file against deletion: the open fails.
  HANDLE file = CreateFileW(entry.c_str(), DELETE | FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll,
                            nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & kNotAFile) == 0 &&
      info.nNumberOfLinks == 1 && OwnedByThisUser(file)) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
  }
  // The marked file goes when its last handle closes.
  CloseHandle(file);
}

}  // namespace

std::wstring OwnName(const std::wstring& name, unsigned attempt) {
  // Attempt 0 leaves the tick count as it is; attempt 2 mixes in 5308871522, which needs the
  // 64-bit product.
  const unsigned long long mark = GetTickCount64() ^ (attempt * 2654435761ull);
  return OwnNameFor(std::wstring_view(name), GetCurrentProcessId(), attempt, mark);
}

void RemoveDeadRunsFiles(const std::wstring& name) {
  std::vector<std::wstring> left;
  WIN32_FIND_DATAW found{};
  // For OUT.TXT the pattern is .OUT.TXT.*, a coarse sieve that OwnNameMaker narrows.
  HANDLE search = FindFirstFileW((L"." + name + L".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const uint64_t maker =
        OwnNameMaker(std::wstring_view(found.cFileName), std::wstring_view(name));
    if (maker != 0 && Ended(maker)) left.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Deleting waits until the search is closed, so the listing does not change under it.
  for (const std::wstring& entry : left) RemoveIfDead(entry);
}

}  // namespace rolstat
