#pragma once
// The one buffer every record is read into, and the decoders of its fields.
// A field that does not lie wholly inside the buffer is Failure 5; nothing is
// ever read outside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rolstat {

// The record's bytes: either held here, or, after a read the host served
// whole from memory, a view of the host's bytes (no second copy). Reading
// is the same either way. Anything that writes the bytes takes them into
// storage of its own first, so a view is only ever read. A view lasts until
// the next call on the file it came from: the file layer, which alone makes
// those calls, takes the bytes over (Own) before each one that could move
// them.
class RecordBuffer {
 public:
  using value_type = uint8_t;
  using const_iterator = const uint8_t*;
  using iterator = uint8_t*;

  RecordBuffer() = default;
  RecordBuffer(size_t size, uint8_t value) : owned_(size, value) { PointAtOwned(); }
  RecordBuffer(const RecordBuffer& other) : owned_(other.begin(), other.end()) { PointAtOwned(); }
  RecordBuffer& operator=(const RecordBuffer& other) {
    if (this != &other) {
      owned_.assign(other.begin(), other.end());
      PointAtOwned();
    }
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint8_t* data() const { return data_; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }
  const uint8_t& operator[](size_t i) const { return data_[i]; }

  // Writable access: takes a view's bytes over first.
  uint8_t* data() { return Own(); }
  uint8_t* begin() { return Own(); }
  uint8_t* end() { return Own() + size_; }
  uint8_t& operator[](size_t i) { return Own()[i]; }
  uint8_t& at(size_t i) {
    Own();
    return owned_.at(i);
  }

  void assign(size_t size, uint8_t value) {
    owned_.assign(size, value);
    PointAtOwned();
  }
  void resize(size_t size) {
    Own();
    owned_.resize(size);
    PointAtOwned();
  }
  // `size` bytes whose values are left as they come (old bytes or zeros),
  // for a caller that sets every one of them next: unlike resize, a view is
  // dropped without being copied.
  void ResizeForOverwrite(size_t size) {
    if (owned_.size() != size) owned_.resize(size);
    PointAtOwned();
  }

  // Shows `size` bytes at `bytes` in place of the buffer's own. The caller
  // sees to it that they stay put while the view is in use (see above).
  // A view of the buffer's own bytes is those bytes.
  void View(const uint8_t* bytes, size_t size) {
    data_ = bytes;
    size_ = size;
  }
  // For tests only: whether the bytes shown are a view.
  bool Viewing() const { return data_ != owned_.data(); }
  // Copies a view's bytes into storage of the buffer's own, so that they no
  // longer depend on the host's; gives the writable bytes.
  uint8_t* Own() {
    // A view is bytes other than owned_'s, which every change of owned_
    // points at anew.
    if (data_ != owned_.data()) {
      owned_.assign(data_, data_ + size_);
      PointAtOwned();
    }
    return owned_.data();
  }

  friend bool operator==(const RecordBuffer& a, const RecordBuffer& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  void PointAtOwned() {
    data_ = owned_.data();
    size_ = owned_.size();
  }

  std::vector<uint8_t> owned_;
  // What is read: owned_'s bytes, or the view's.
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Makes the buffer exactly `size` bytes, all blanks (0x20).
void FillRecordBuffer(RecordBuffer& buffer, size_t size);
// BlankFrom's work where `first` lies inside the buffer.
void BlankRest(RecordBuffer& buffer, size_t first);
// Blanks the bytes from `first` to the end: what a read into a freshly
// filled buffer leaves unread. Does nothing when `first` is past the end
// (inline: after nearly every read it is).
inline void BlankFrom(RecordBuffer& buffer, size_t first) {
  if (first < buffer.size()) BlankRest(buffer, first);
}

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

// DecodeText without a copy, for a text decoded at every joined user (so
// inline): the text shows the buffer's own bytes, and lasts as long as
// they do.
struct DecodedTextView {
  std::string_view text;
  uint8_t length;
};
inline DecodedTextView DecodeTextInPlace(const RecordBuffer& buffer, size_t offset,
                                         size_t maximum) {
  RequireInside(buffer, offset, 1);
  const uint8_t length = buffer[offset];
  if (length == 0 || length > maximum) return {std::string_view(), length};
  // Only the length byte must be inside; a text running past the end is cut there.
  const size_t available = std::min<size_t>(length, buffer.size() - offset - 1);
  const char* first = reinterpret_cast<const char*>(buffer.data() + offset + 1);
  return {std::string_view(first, available), length};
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
