/*
 * Shortens or fails a read according to the faults set, then passes what is left to the fake file
 * system.
 */
#include "fakes/fake_positioned_read.h"

#include <algorithm>

namespace rolstat {

void FakePositionedRead::SetBadByte(int64_t offset, int code, bool whole_call) {
  bad_byte_ = offset;
  bad_code_ = code;
  whole_call_ = whole_call;
}

int FakePositionedRead::ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) {
  if (!limits_.empty())
    count = std::min(count, limits_[static_cast<size_t>(calls_) % limits_.size()]);
  ++calls_;
  if (bad_byte_ >= offset && bad_byte_ - offset < static_cast<int64_t>(count)) {
    if (whole_call_ || bad_byte_ == offset) {
      ++bad_byte_failures_;
      return bad_code_;
    }
    // Stops just before the bad byte: offset 100, count 50 and a bad byte at 120 leave a count of
    // 20.
    count = static_cast<size_t>(bad_byte_ - offset);
  }
  ReadBytes delivered;
  const int code = files_.Read(handle_, offset, count, 1, buffer, delivered);
  if (code == 0) got = delivered.size;
  return code;
}

}  // namespace rolstat
