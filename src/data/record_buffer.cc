/*
 * Fills and blanks the record buffer, copies decoded text out of it, and throws for fields outside
 * it.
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
  // The non-const begin() first copies a view into owned storage, so the host's bytes stay
  // untouched.
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(first), buffer.end(), kBlank);
}

DecodedText DecodeText(const RecordBuffer& buffer, size_t offset, size_t maximum) {
  const DecodedTextView decoded = DecodeTextInPlace(buffer, offset, maximum);
  return {std::string(decoded.text), decoded.length};
}

}  // namespace rolstat
