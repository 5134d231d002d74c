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
// of version 3.00 and later, compatibility mode before.
inline constexpr uint16_t kReadDenyNone = 0x40;
inline constexpr uint16_t kReadCompatible = 0x00;

// The codes `Operation` takes, by the call that reads it. The field stays a
// 16-bit number: a code no call knows is refused by that call, not ruled out.
// OpenOrClose with a Name:
enum OpenOperation : uint16_t {
  kOpenExisting = 0,     // opens with Mode
  kCreateOrEmpty = 1,    // refused: data files are never written
  kOpenExistingToo = 2,  // the same open as kOpenExisting
  kOpenToAppend = 3,     // refused: data files are never written
};
// TransferAt:
enum TransferOperation : uint16_t {
  kTransferRead = 0,
  kTransferWrite = 1,         // refused
  kTransferReadHeaded = 10,   // refused: a block header only comes from a write
  kTransferWriteHeaded = 11,  // refused
};
// DirectoryOp:
enum DirectoryOperation : uint16_t {
  kCurrentDirectory = 1,  // the current drive's directory into DirText
  kChangeDirectory = 2,   // refused, as are the two below: nothing on the
  kMakeDirectory = 3,     // host is changed
  kRemoveDirectory = 4,
};

struct FileRequest {
  uint16_t Operation = 0;  // an OpenOperation, TransferOperation or DirectoryOperation
  std::string Name;        // DOS-style name; empty asks OpenOrClose to close
  uint16_t Mode = 0;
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

uint16_t GetSystemVersion();
// MatchCount: 1 when an entry (file or directory) of that name exists, else 0.
void CountMatches(FileAccess& access);
// kCurrentDirectory: the current drive's number in Drive, its directory in
// DirText.
void DirectoryOp(FileAccess& access);
// Finds Name in the current directory, then along PATH; see the .cc. A PATH
// directory longer than DirText is kept whole: DirText grows to hold it.
void FindOnPath(FileAccess& access);
// Empty Name: closes `handle` (the caller resets it). kOpenExisting or
// kOpenExistingToo: opens Name read-only into `handle`. kCreateOrEmpty and
// kOpenToAppend are refused with 261, as data files are never written.
// Above 3: ErrorCode 1.
void OpenOrClose(FileAccess& access, uint16_t& handle);
void SizeAndRewind(FileAccess& access, uint16_t handle);
// What a read of records took: where the first lies and how many it took.
struct RecordRun {
  const uint8_t* first = nullptr;
  int32_t records = 0;
};

// kTransferRead: one read of Count bytes at Position into the RecordBuffer,
// never more than the buffer holds; the buffer shows them where the host
// holds them, or in its own bytes. With `most` above 1 and a buffer of
// exactly Count bytes, the records of Count bytes after that one too, as
// many as the host holds at hand, up to `most` in all, for a scan: the
// request, the buffer and the file position are left as the last one's
// read would leave them, and the result says where the first lies and how
// many whole records came (0 when the read fell short). Writes and headed
// reads are refused with 261; any other operation is 3.
RecordRun TransferAt(FileAccess& access, uint16_t handle, int32_t most = 1);
// Close without an ErrorCode; the result is returned and not used.
uint16_t CloseHandle(FileAccess& access, uint16_t handle);

}  // namespace rolstat
