#pragma once
// Host file services beneath the data-file access layer. Paths are host
// paths (already translated from DOS names); a relative path is relative to
// the current directory. Every data-file call returns a DOS-numbered error
// code: 0 for success, 256 + n for DOS error n (see dos_error_code.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/read_ahead.h"

namespace rolstat {

enum class EntryKind {
  kNone,       // nothing of that name, or it cannot be looked at
  kFile,       // a regular file, or a link to one
  kDirectory,  // a directory, or a link to one
  kOther,      // a device, socket, pipe and the like
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What `path` names, following links.
  virtual EntryKind Kind(const std::string& path) = 0;
  // The entry names of directory `path` ("." and ".." left out); empty when
  // it cannot be listed.
  virtual std::vector<std::string> List(const std::string& path) = 0;
  // The absolute host path of the current directory; empty when it is gone.
  virtual std::string CurrentDirectory() = 0;

  // Opens an existing file for reading only, without locking it, so that
  // other programs may keep reading and writing it. The handle is never 0.
  virtual int Open(const std::string& path, uint16_t& handle) = 0;
  // Moves the file position to the end, giving the length, then back to 0.
  // When the length cannot be learned `size` is left as it was.
  virtual int SizeAndRewind(uint16_t handle, int64_t& size) = 0;
  // Reads `count` bytes at byte `position`, or at the current file position
  // when `position` is negative; the position then stands after the bytes
  // read. `got` is the number delivered, fewer than `count` only where the
  // file ends. On failure `got` and the position are left as they were
  // and the bytes of `buffer` are unspecified.
  virtual int Read(uint16_t handle, int64_t position, uint8_t* buffer, size_t count,
                   size_t& got) = 0;
  virtual int Close(uint16_t handle) = 0;

  // The read-ahead window an open file's reads go through (read_ahead.h),
  // for a scan that takes record after record from it without a call on
  // this object each: what it serves in place is what ReadInPlace serves.
  // Valid until the handle is closed. Null when the host keeps no window
  // (this default) or the handle is not open; Read is then the way.
  virtual WindowedFile* Window(uint16_t handle) {
    (void)handle;
    return nullptr;
  }

  // A Read of all `count` bytes at `position` (as in Read) that the host
  // already holds in memory, without copying them: gives where they lie and
  // moves the position as Read would. They stay valid until the next call
  // on this handle. Gives null and changes nothing when the host does not
  // hold all of them; Read is then the way.
  const uint8_t* ReadInPlace(uint16_t handle, int64_t position, size_t count) {
    WindowedFile* window = Window(handle);
    return window != nullptr ? window->ReadInPlace(position, count) : nullptr;
  }
};

}  // namespace rolstat
