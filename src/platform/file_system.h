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

// What a Read delivered: `size` bytes at `data`, which lie either where the
// host holds them (its read-ahead window) or in the caller's scratch.
struct ReadBytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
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
  // when `position` is negative: fewer only where the file ends. With
  // `most` above 1, the records of `count` bytes that follow them too, as
  // many as the host holds at hand from that read (up to `most` records in
  // all), for a scan that takes record after record. `got` shows the bytes
  // where the host holds them, valid until the next call on this handle, or
  // copied into `scratch`, which has room for `count` bytes; the position
  // then stands after them. On failure `got` and the position are left as
  // they were and the bytes of `scratch` are unspecified.
  virtual int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
                   ReadBytes& got) = 0;
  virtual int Close(uint16_t handle) = 0;
};

}  // namespace rolstat
