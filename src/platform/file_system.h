#pragma once
// Host file services beneath the data-file access layer. Paths are host
// paths (already translated from DOS names); a relative path is relative to
// the current directory. Every data-file call returns a DOS-numbered error
// code: 0 for success, 256 + n for DOS error n (see dos_error_code.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rolstat {

// An open data file's read-ahead window as the layers above read it: the
// bytes the host's last fill delivered, and where a read "at the current
// position" starts. The host keeps it current at every Read and rewind; a
// scan takes records from it in place, moving `position` as a Read of them
// would. Its bytes stay put until the next call on the file's handle.
struct FileWindow {
  int64_t position = 0;
  const uint8_t* bytes = nullptr;  // the last fill's first byte
  int64_t start = 0;               // its offset within the file
  size_t filled = 0;               // bytes it delivered; 0 when none are held

  // The bytes held from `offset` on: 0 when the window holds none there.
  size_t HeldFrom(int64_t offset) const {
    if (offset < start) return 0;
    const uint64_t skip = static_cast<uint64_t>(offset - start);
    return skip < filled ? filled - static_cast<size_t>(skip) : 0;
  }
  // Where the byte at `offset` lies, for an offset HeldFrom gives bytes at.
  const uint8_t* At(int64_t offset) const { return bytes + (offset - start); }
};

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

  // The read-ahead window an open file's reads go through, for a scan that
  // takes record after record from it without a call on this object each.
  // Valid until the handle is closed. Null when the host keeps no window
  // (this default) or the handle is not open; Read is then the way.
  virtual FileWindow* Window(uint16_t handle) {
    (void)handle;
    return nullptr;
  }
};

}  // namespace rolstat
