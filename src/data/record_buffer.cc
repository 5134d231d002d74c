#include "data/record_buffer.h"

#include <algorithm>

#include "errors/failure.h"

namespace rolstat {
namespace {

constexpr uint8_t kBlank = 0x20;

// Fails unless bytes offset .. offset + width - 1 all lie inside the buffer.
// Written so that no offset, however large, can wrap around.
void RequireInside(const RecordBuffer& buffer, size_t offset, size_t width) {
  if (offset >= buffer.size() || buffer.size() - offset < width) throw Failure{kFieldOutsideRecord};
}

}  // namespace

void FillRecordBuffer(RecordBuffer& buffer, size_t size) { buffer.assign(size, kBlank); }

void BlankFrom(RecordBuffer& buffer, size_t first) {
  if (first < buffer.size()) std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(first), buffer.end(), kBlank);
}

DecodedText DecodeText(const RecordBuffer& buffer, size_t offset, size_t maximum) {
  RequireInside(buffer, offset, 1);
  const uint8_t length = buffer[offset];
  if (length == 0 || length > maximum) return {std::string(), length};
  // Only the length byte must be inside; a text running past the end is cut there.
  const size_t available = std::min<size_t>(length, buffer.size() - offset - 1);
  const auto first = buffer.begin() + static_cast<std::ptrdiff_t>(offset + 1);
  return {std::string(first, first + static_cast<std::ptrdiff_t>(available)), length};
}

int32_t DecodeWord(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 2);
  return buffer[offset] | (buffer[offset + 1] << 8);
}

int32_t DecodeLong(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 4);
  const uint32_t value = static_cast<uint32_t>(buffer[offset]) |
                         static_cast<uint32_t>(buffer[offset + 1]) << 8 |
                         static_cast<uint32_t>(buffer[offset + 2]) << 16 |
                         static_cast<uint32_t>(buffer[offset + 3]) << 24;
  return static_cast<int32_t>(value);  // two's complement
}

int32_t DecodeByte(const RecordBuffer& buffer, size_t offset) {
  RequireInside(buffer, offset, 1);
  return buffer[offset];
}

}  // namespace rolstat
