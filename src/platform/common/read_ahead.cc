/*
 * Handles the reads the window does not hold: each fills the window from its own offset and copies
 * out the front, or goes straight to the file.
 */
#include "platform/common/read_ahead.h"

#include <algorithm>

namespace rolstat {

bool ReadAhead::ReadsExactly(int64_t offset, size_t count) const {
  return count == 0 || count > window_size_ || offset < 0 ||
         (offset >= exact_from_ && offset < exact_until_);
}

int ReadAhead::ReadFromFile(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count,
                            size_t& got) {
  if (ReadsExactly(offset, count)) return ReadFully(file, offset, buffer, count, got);
  if (!window_) {
    // Room for the lead, in whole pages.
    const size_t pages = (window_size_ + kPage - 1) / kPage + 1;
    window_.reset(static_cast<uint8_t*>(
        ::operator new (pages* kPage, std::align_val_t{kPage}, std::nothrow)));
    // Without memory for a window the reads are simply made one by one.
    if (!window_) return ReadFully(file, offset, buffer, count, got);
  }
  // Emptied before the fill overwrites the bytes, so that after a failed fill Held gives out
  // nothing.
  filled_ = 0;
  start_ = offset;
  // Offset 5000 gives a lead of 904; the largest, 4095, still fits in the extra page allocated
  // above.
  lead_ = static_cast<size_t>(offset % static_cast<int64_t>(kPage));
  size_t filled = 0;
  if (ReadFully(file, offset, window_.get() + lead_, window_size_, filled) != 0) {
    exact_from_ = offset;
    exact_until_ = offset + static_cast<int64_t>(window_size_);
    return ReadFully(file, offset, buffer, count, got);
  }
  filled_ = filled;
  got = std::min(count, filled_);
  std::memcpy(buffer, window_.get() + lead_, got);
  return 0;
}

}  // namespace rolstat
