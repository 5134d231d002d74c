/*
 * Serves positioned reads from one window of bytes kept in memory. A request the window covers
 * whole is copied out; another refills the window from its own offset, unless it must go straight
 * to the file. Drop makes the next read fetch anew but keeps the window's memory.
 */
#include "platform/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace rolstat {

bool ReadAhead::Holds(int64_t offset, size_t count) const {
  if (offset < start_) return false;
  const uint64_t skip = static_cast<uint64_t>(offset - start_);
  // Subtracting avoids the overflow of skip + count: with start_ 1000 and filled_ 100, offset 1060
  // leaves room for 40 bytes, not 41.
  return skip <= filled_ && count <= filled_ - skip;
}

bool ReadAhead::ReadsExactly(int64_t offset, size_t count) const {
  return count == 0 || count > window_size_ || offset < 0 ||
         (offset >= exact_from_ && offset < exact_until_);
}

int ReadAhead::Read(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count,
                    size_t& got) {
  if (count > 0 && Holds(offset, count)) {
    std::memcpy(buffer, window_.get() + (offset - start_), count);
    got = count;
    return 0;
  }
  if (ReadsExactly(offset, count)) return ReadFully(file, offset, buffer, count, got);
  if (!window_) {
    // Without memory for a window the reads are simply made one by one.
    try {
      window_ = std::make_unique_for_overwrite<uint8_t[]>(window_size_);
    } catch (const std::bad_alloc&) {
      return ReadFully(file, offset, buffer, count, got);
    }
  }
  // Emptied first: a failed refill may have overwritten part of the old bytes.
  filled_ = 0;
  start_ = offset;
  size_t filled = 0;
  if (ReadFully(file, offset, window_.get(), window_size_, filled) != 0) {
    // The failure may lie beyond the bytes asked for, so this span is read exactly from now on.
    exact_from_ = offset;
    exact_until_ = offset + static_cast<int64_t>(window_size_);
    return ReadFully(file, offset, buffer, count, got);
  }
  filled_ = filled;
  got = std::min(count, filled_);
  std::memcpy(buffer, window_.get(), got);
  return 0;
}

void ReadAhead::Drop() { filled_ = 0; }

}  // namespace rolstat
