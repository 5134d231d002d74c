#pragma once
// The one host call beneath the data-file reads: read up to n bytes at a
// byte offset. Every host side supplies it (over pread, over ReadFile with
// an offset); what is built on it, continuing short reads and the
// read-ahead window, is shared by all hosts (common/positioned_read.h,
// common/read_ahead.h).

#include <cstddef>
#include <cstdint>

namespace rolstat {

class PositionedRead {
 public:
  virtual ~PositionedRead() = default;

  // One host read of up to `count` bytes at byte `offset` of the file into
  // `buffer`; the file position, if the host keeps one, does not matter.
  // Returns 0 and sets `got` to the bytes delivered, never more than
  // `count`; it may be fewer than asked before the end of the file (after
  // a signal, on a network file system), and is 0 only at or past the end.
  // On failure returns a DOS-numbered error code (dos_error_code.h); `got`
  // and the bytes of `buffer` are then unspecified.
  virtual int ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) = 0;
};

}  // namespace rolstat
