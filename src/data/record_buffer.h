#pragma once
// The one buffer every record is read into, and the decoders of its fields.
// A field that does not lie wholly inside the buffer is Failure 5; nothing is
// ever read outside it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rolstat {

using RecordBuffer = std::vector<uint8_t>;

// Makes the buffer exactly `size` bytes, all blanks (0x20).
void FillRecordBuffer(RecordBuffer& buffer, size_t size);
// Blanks the bytes from `first` to the end: what a read into a freshly
// filled buffer leaves unread. Does nothing when `first` is past the end.
void BlankFrom(RecordBuffer& buffer, size_t first);

struct DecodedText {
  std::string text;  // the stored bytes, unconverted; empty when rejected
  uint8_t length;    // the length byte exactly as stored
};

// Length byte at `offset`, then that many bytes; empty when the length is 0
// or above `maximum`. Text bytes past the buffer's end are simply not there.
DecodedText DecodeText(const RecordBuffer& buffer, size_t offset, size_t maximum);

// Failure 5: a field that does not lie wholly inside the buffer.
[[noreturn]] void FailFieldOutsideRecord();

// Fails unless bytes offset .. offset + width - 1 all lie inside the buffer.
// Written so that no offset, however large, can wrap around.
inline void RequireInside(const RecordBuffer& buffer, size_t offset, size_t width) {
  if (offset >= buffer.size() || buffer.size() - offset < width) FailFieldOutsideRecord();
}

// The number decoders are inline: the scans decode several fields of every
// record.

// Unsigned little-endian 16-bit word, 0..65535.
inline int32_t DecodeWord(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 2);
  return buffer[offset] | (buffer[offset + 1] << 8);
}

// Signed little-endian 32-bit number.
inline int32_t DecodeLong(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 4);
  const uint32_t value = static_cast<uint32_t>(buffer[offset]) |
                         static_cast<uint32_t>(buffer[offset + 1]) << 8 |
                         static_cast<uint32_t>(buffer[offset + 2]) << 16 |
                         static_cast<uint32_t>(buffer[offset + 3]) << 24;
  return static_cast<int32_t>(value);  // two's complement
}

inline int32_t DecodeByte(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 1);
  return buffer[offset];
}

}  // namespace rolstat
