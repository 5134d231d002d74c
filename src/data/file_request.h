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
// reads are refused with 261 (1 writes; 10 and 11 are headed reads and writes,
// and a block header only comes from a write); any other operation is 3.
RecordRun TransferAt(FileAccess& access, uint16_t handle, int32_t most = 1);
// Close without an ErrorCode; the result is returned and not used.
uint16_t CloseHandle(FileAccess& access, uint16_t handle);

}  // namespace rolstat
