/*
 * Loops over the host's single read, moving offset and buffer on together by the bytes already
 * delivered.
 */
#include "platform/common/positioned_read.h"

#include <algorithm>

namespace rolstat {

int ReadFully(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count, size_t& got) {
  size_t done = 0;
  while (done < count) {
    size_t delivered = 0;
    const int code =
        file.ReadAt(offset + static_cast<int64_t>(done), buffer + done, count - done, delivered);
    if (code != 0) return code;
    if (delivered == 0) break;  // the end of the file
    // Clamped so that `count - done` can't wrap around.
    done += std::min(delivered, count - done);
  }
  got = done;
  return 0;
}

}  // namespace rolstat
