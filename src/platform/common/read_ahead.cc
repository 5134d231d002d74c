#include "platform/common/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace rolstat {

bool ReadAhead::ReadsExactly(int64_t offset, size_t count) const {
  return count == 0 || count > window_size_ || (offset >= exact_from_ && offset < exact_until_);
}

int ReadAhead::ReadFromFile(PositionedRead& file, int64_t offset, size_t count, size_t most,
                            uint8_t* scratch, ReadBytes& got) {
  // The read as asked, into the caller's room.
  auto exactly = [&] {
    size_t delivered = 0;
    const int code = ReadFully(file, offset, scratch, count, delivered);
    if (code != 0) return code;
    got = {scratch, delivered};
    position_ = offset + static_cast<int64_t>(delivered);
    return 0;
  };
  if (ReadsExactly(offset, count)) return exactly();
  if (!window_) {
    // Room for the lead, in whole pages.
    const size_t pages = (window_size_ + kPage - 1) / kPage + 1;
    window_.reset(static_cast<uint8_t*>(
        ::operator new (pages* kPage, std::align_val_t{kPage}, std::nothrow)));
    // Without memory for a window the reads are simply made one by one.
    if (!window_) return exactly();
  }
  filled_ = 0;
  start_ = offset;
  lead_ = static_cast<size_t>(offset % static_cast<int64_t>(kPage));
  size_t filled = 0;
  if (ReadFully(file, offset, window_.get() + lead_, window_size_, filled) != 0) {
    exact_from_ = offset;
    exact_until_ = offset + static_cast<int64_t>(window_size_);
    return exactly();
  }
  filled_ = filled;
  if (filled_ < count) {
    // The file ends within the read: what there is, in the caller's room.
    std::memcpy(scratch, window_.get() + lead_, filled_);
    got = {scratch, filled_};
    position_ = offset + static_cast<int64_t>(filled_);
    return 0;
  }
  return Deliver(offset, count * std::clamp<size_t>(filled_ / count, 1, std::max<size_t>(most, 1)),
                 got);
}

}  // namespace rolstat
