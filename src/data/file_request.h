#pragma once
// The file access layer: every data-file operation takes its inputs from the
// one FileRequest and gives its outcome in `ErrorCode` (0 for success, else a
// DOS-numbered code the caller shows through the file-error exit). The layer
// never stops the program and never shows anything.

#include <cstdint>
#include <string>

#include "data/record_buffer.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace rolstat {

inline constexpr size_t kDirTextSize = 67;
// Mode bytes of a data-file open: read-only with deny-none sharing on systems
// of version 3.00 and later, compatibility mode before. Inert here: every
// host open is read-only and shuts no one out, whichever byte is asked for.
inline constexpr uint16_t kReadDenyNone = 0x40;
inline constexpr uint16_t kReadCompatible = 0x00;

// The `Operation` codes the program sends, by the call that reads them. The
// field stays a 16-bit number: each call answers every other code too (see
// the calls below), refusing those that would write or change the host.
inline constexpr uint16_t kOpenExisting = 0;      // OpenOrClose with a Name
inline constexpr uint16_t kTransferRead = 0;      // TransferAt
inline constexpr uint16_t kCurrentDirectory = 1;  // DirectoryOp

struct FileRequest {
  uint16_t Operation = 0;  // read by OpenOrClose, TransferAt and DirectoryOp
  std::string Name;        // DOS-style name; empty asks OpenOrClose to close
  uint16_t Mode = 0;       // an open's mode byte: inert, see kReadDenyNone
  uint16_t Attribute = 0;  // search attribute of FindOnPath: 0 = ordinary files
  int32_t Position = 0;    // TransferAt: byte offset; 0 = where the file stands
  uint16_t Count = 0;      // bytes asked for; after a read, bytes delivered
  int32_t Size = 0;
  uint16_t ErrorCode = 0;
  uint16_t MatchCount = 0;
  uint16_t Drive = 0;
  std::string DirText = std::string(kDirTextSize, ' ');
};

// The shared request, the shared RecordBuffer (TransferAt's Buffer) and the
// host services beneath them.
struct FileAccess {
  FileSystem& files;
  const Environment& environment;
  DosNames& names;
  FileRequest request;
  RecordBuffer buffer;
};

// Always 500: a host without DOS versions gives one that selects the
// deny-none open, which is what every host open is.
uint16_t GetSystemVersion();
// MatchCount: 1 when an entry (file or directory) of that name exists, else 0.
void CountMatches(FileAccess& access);
// kCurrentDirectory: the current drive's number in Drive, its directory in
// DirText. 2 to 4 (change, make, remove a directory) are refused with 261,
// as nothing on the host is changed; any other code is 1.
void DirectoryOp(FileAccess& access);
// Finds Name in the current directory, then along PATH; see the .cc. A PATH
// directory longer than DirText is kept whole: DirText grows to hold it.
void FindOnPath(FileAccess& access);
// Empty Name: closes `handle` (the caller resets it). kOpenExisting, and 2
// alike: opens Name read-only into `handle`. 1 (create or empty) and 3 (open
// to append) are refused with 261, as data files are never written. Above
// 3: ErrorCode 1.
void OpenOrClose(FileAccess& access, uint16_t& handle);
void SizeAndRewind(FileAccess& access, uint16_t handle);
// kTransferRead: one read of Count bytes at Position into the RecordBuffer,
// never more than the buffer holds. 1 (write), 10 and 11 (headed read and
// write; a block header only comes from a write) are refused with 261; any
// other operation is 3.
void TransferAt(FileAccess& access, uint16_t handle);
// Close without an ErrorCode; the result is returned and not used.
uint16_t CloseHandle(FileAccess& access, uint16_t handle);

// One open data file as a scan reads it, record after record: the host's
// read-ahead window is looked up once for the whole scan rather than at
// every record. Lives no longer than the file stays open.
class ScanFile {
 public:
  ScanFile(FileAccess& access, uint16_t handle)
      : access_(access), window_(access.files.Window(handle)) {}

  // When the window holds all `count` bytes (> 0) at `position` (> 0): the
  // outcome of TransferAt with Operation 0, that Count and Position and a
  // RecordBuffer of `count` bytes (Count `count`, ErrorCode 0, the file
  // position after them), with the bytes shown where they lie instead of
  // copied. Otherwise false, and nothing changes.
  // Inline: this is the path of nearly every record.
  bool ReadHeld(int32_t position, uint16_t count) {
    if (position <= 0 || window_ == nullptr) return false;
    if (window_->HeldFrom(position) < count) return false;
    TakeHeld(position, count);
    return true;
  }

  // The records of `count` bytes (> 0) one after another from `position`
  // (> 0) on that the window holds whole, at most `most`: where the first
  // lies and how many there are, 0 when the window does not hold the first.
  // Changes nothing: the caller takes them, then TakeHeld the last of them.
  struct HeldRun {
    const uint8_t* first;
    int32_t records;
  };
  HeldRun HeldRecords(int32_t position, uint16_t count, int32_t most) const {
    if (position <= 0 || window_ == nullptr) return {nullptr, 0};
    const size_t whole = window_->HeldFrom(position) / count;
    if (whole == 0) return {nullptr, 0};
    const int32_t records = whole < static_cast<size_t>(most) ? static_cast<int32_t>(whole) : most;
    return {window_->At(position), records};
  }

  // What ReadHeld leaves after reading the `count` bytes at `position`,
  // which the window holds whole.
  void TakeHeld(int32_t position, uint16_t count) {
    window_->position = int64_t{position} + count;
    FileRequest& request = access_.request;
    request.Operation = 0;
    request.Position = position;
    request.Count = count;
    request.ErrorCode = 0;
    access_.buffer.View(window_->At(position), count);
  }

 private:
  FileAccess& access_;
  FileWindow* window_;
};

}  // namespace rolstat
