/*
 * Answers questions about paths and reads disk files through Win32, taking UTF-8 paths in and
 * giving failures of open files back as DOS error codes. Open puts the Win32 handle into open_
 * under a 16-bit number, and SizeAndRewind, Read and Close look it up by that number, so a number
 * is good only between its Open and its Close. Read hands the work to the table, with HandleRead
 * as its way back to ReadAt. Kind and List keep no state and report failure as kNone or an empty
 * list.
 */
#include "platform/windows/windows_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/windows_error_code.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// The most one ReadFile is asked for; a larger request is a short read.
constexpr size_t kMostPerRead = 1u << 30;

// Call this directly after the failed call: another Win32 call in between, even CloseHandle, may
// replace the thread's last error.
int LastErrorCode() { return DosErrorCode(GetLastError()); }

// The attributes of what `name` names, following a link to its target.
bool AttributesOf(const std::wstring& name, DWORD& attributes) {
  const std::wstring path = LongPathForm(name);
  attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
  // The attributes so far describe the link itself. Opening without FILE_FLAG_OPEN_REPARSE_POINT
  // reaches the target, and FILE_FLAG_BACKUP_SEMANTICS is needed for that to work on a directory.
  // A link whose target is gone fails here and ends as kNone.
  HANDLE target = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(target, &information) != 0;
  CloseHandle(target);
  attributes = information.dwFileAttributes;
  return known;
}

// ReadAt on one Win32 handle: the host call beneath the read-ahead window.
class HandleRead : public PositionedRead {
 public:
  explicit HandleRead(void* file) : file_(file) {}
  int ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) override {
    return WindowsFileSystem::ReadAt(file_, offset, buffer, count, got);
  }

 private:
  void* file_;
};

}  // namespace

WindowsFileSystem::~WindowsFileSystem() {
  open_.CloseAll([](void* file) { CloseHandle(file); });
}

EntryKind WindowsFileSystem::Kind(const std::string& path) {
  DWORD attributes = 0;
  if (path.empty() || !AttributesOf(WideOfUtf8(path), attributes)) return EntryKind::kNone;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::kOther;
  return EntryKind::kFile;
}

std::vector<std::string> WindowsFileSystem::List(const std::string& path) {
  std::vector<std::string> names;
  std::wstring folder = WideOfUtf8(path.empty() ? "." : path);
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  // The pattern's full name counts against the limit, its "*" included.
  const std::wstring pattern = LongPathForm(folder + L'*');
  WIN32_FIND_DATAW entry;
  HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileExW has already filled `entry` with the first match, so the body must run before
  // FindNextFileW overwrites it.
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8OfWide(name));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

std::string WindowsFileSystem::CurrentDirectory() { return Utf8OfWide(CurrentDirectoryWide()); }

int WindowsFileSystem::Open(const std::string& path, uint16_t& handle) {
  HANDLE file =
      CreateFileW(LongPathForm(WideOfUtf8(path)).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorCode();
  // Until open_.Add below, nothing but this function owns `file`, so each early return has to
  // close it.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return kDosAccessDenied;
  }
  const std::optional<uint16_t> number = open_.FreeHandle();
  if (!number) {
    CloseHandle(file);
    return kDosTooManyOpenFiles;
  }
  open_.Add(*number, file);
  handle = *number;
  return 0;
}

int WindowsFileSystem::SizeAndRewind(uint16_t handle, int64_t& size) {
  Files::OpenFile* open = open_.Find(handle);
  if (open == nullptr) return kDosInvalidHandle;
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(open->host, &length)) return LastErrorCode();
  size = length.QuadPart;
  // Reached only once the size is known; on an error both `size` and the read state stay as they
  // were.
  open->reads.Rewind();
  return 0;
}

int WindowsFileSystem::Read(uint16_t handle, int64_t position, size_t count, size_t most,
                            uint8_t* scratch, ReadBytes& got) {
  return open_.Read<HandleRead>(handle, position, count, most, scratch, got);
}

int WindowsFileSystem::ReadAt(void* file, int64_t position, uint8_t* buffer, size_t count,
                              size_t& got) {
  // The offset travels with the call, so no separate seek is needed. It is split into two halves:
  // position 4294967301 (2^32 + 5) gives Offset 5 and OffsetHigh 1.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(position) & 0xffffffffu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  DWORD delivered = 0;
  // Limited before the cast, because a DWORD holds 32 bits: a count of 2^32 would otherwise become
  // 0 and look like the end of the file.
  const DWORD asked = static_cast<DWORD>(std::min(count, kMostPerRead));
  if (!ReadFile(static_cast<HANDLE>(file), buffer, asked, &delivered, &at)) {
    // A read that starts at or past the end delivers nothing: no error.
    if (GetLastError() != ERROR_HANDLE_EOF) return LastErrorCode();
    delivered = 0;
  }
  got = delivered;
  return 0;
}

int WindowsFileSystem::Close(uint16_t handle) {
  // The entry leaves the table before the handle is closed, so even after a failed close the
  // destructor does not close it again.
  const std::optional<void*> file = open_.Remove(handle);
  if (!file) return kDosInvalidHandle;
  if (!CloseHandle(*file)) return LastErrorCode();
  return 0;
}

}  // namespace rolstat
