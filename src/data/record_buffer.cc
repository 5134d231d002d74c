/*
 * Fills the record buffer with blanks and reads length-prefixed text out of it, either as a view
 * of the buffer's bytes or as a copy that outlives them.
 */
#include "data/record_buffer.h"

#include <algorithm>

#include "errors/failure.h"

namespace rolstat {
namespace {

constexpr uint8_t kBlank = 0x20;

}  // namespace

void FailFieldOutsideRecord() { throw Failure{kFieldOutsideRecord}; }

void FillRecordBuffer(RecordBuffer& buffer, size_t size) { buffer.assign(size, kBlank); }

void BlankRest(RecordBuffer& buffer, size_t first) {
  // The writable begin() takes a view's bytes over first, so the host's own bytes are never
  // blanked.
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(first), buffer.end(), kBlank);
}

DecodedTextView DecodeTextInPlace(const RecordBuffer& buffer, size_t offset, size_t maximum) {
  RequireInside(buffer, offset, 1);
  const uint8_t length = buffer[offset];
  if (length == 0 || length > maximum) return {std::string_view(), length};
  // Only the length byte must be inside; a text running past the end is cut there.
  const size_t available = std::min<size_t>(length, buffer.size() - offset - 1);
  const char* first = reinterpret_cast<const char*>(buffer.data() + offset + 1);
  // With a 10-byte buffer, offset 6 and a stored length of 5, the text is 3 bytes but `length`
  // stays 5.
  return {std::string_view(first, available), length};
}

DecodedText DecodeText(const RecordBuffer& buffer, size_t offset, size_t maximum) {
  const DecodedTextView decoded = DecodeTextInPlace(buffer, offset, maximum);
  return {std::string(decoded.text), decoded.length};
}

}  // namespace rolstat
