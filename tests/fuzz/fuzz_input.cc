/*
 * Turns a FuzzInput into bytes and back. Encoding writes the four single bytes and then a chunk
 * per text, with the keys packed into one chunk; decoding draws the same fields from one Reader,
 * whose position moves on with each call. Fields carry no tag, so both functions must take them in
 * the same order. Encoding throws on what the form cannot hold, while decoding cuts or fills in.
 */
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <stdexcept>

namespace rolstat::fuzz {
namespace {

// With 3 length bytes this is 2^24 - 1, or 16777215.
constexpr size_t kLargestChunk = (size_t{1} << (8 * kChunkLengthBytes)) - 1;

void PutChunk(std::string& out, const std::string& bytes) {
  if (bytes.size() > kLargestChunk) throw std::length_error("fuzz input chunk too long");
  for (size_t i = 0; i < kChunkLengthBytes; ++i) {
    // Low byte first: a size of 300 is written as 2C 01 00.
    out += static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
  }
  out += bytes;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // Past the end it gives 0 and stays put, so missing header bytes and chunk lengths read as 0.
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  std::string Chunk() {
    size_t length = 0;
    for (size_t i = 0; i < kChunkLengthBytes; ++i) length |= size_t{Byte()} << (8 * i);
    // `at_` never passes `size_`, so the subtraction cannot wrap.
    length = std::min(length, size_ - at_);
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

std::string EncodeFuzzInput(const FuzzInput& input) {
  if (input.keys.size() > kMaxKeys) throw std::length_error("fuzz input has too many keys");
  std::string out;
  out += static_cast<char>(input.flags);
  out += static_cast<char>(input.failing_call);
  out += static_cast<char>(input.error_byte);
  out += static_cast<char>(input.report_space);
  PutChunk(out, input.argument_text);
  std::string keys;
  for (const Key& key : input.keys) {
    keys += static_cast<char>(key.character);
    keys += static_cast<char>(key.scan);
  }
  PutChunk(out, keys);
  PutChunk(out, input.config);
  PutChunk(out, input.descriptions);
  PutChunk(out, input.messages);
  PutChunk(out, input.users);
  PutChunk(out, input.path_variable);
  PutChunk(out, input.current_directory);
  PutChunk(out, input.drive_c_root);
  PutChunk(out, input.clock);
  return out;
}

FuzzInput DecodeFuzzInput(const uint8_t* data, size_t size) {
  Reader reader(data, size);
  FuzzInput input;
  input.flags = reader.Byte();
  input.failing_call = reader.Byte();
  input.error_byte = reader.Byte();
  input.report_space = reader.Byte();
  input.argument_text = reader.Chunk();
  const std::string keys = reader.Chunk();
  // Stops before an odd last byte and at kMaxKeys; the whole chunk is already consumed, so the
  // next one still starts in the right place.
  for (size_t i = 0; i + 1 < keys.size() && input.keys.size() < kMaxKeys; i += 2) {
    input.keys.push_back(Key{static_cast<uint8_t>(keys[i]), static_cast<uint8_t>(keys[i + 1])});
  }
  input.config = reader.Chunk();
  input.descriptions = reader.Chunk();
  input.messages = reader.Chunk();
  input.users = reader.Chunk();
  input.path_variable = reader.Chunk();
  input.current_directory = reader.Chunk();
  input.drive_c_root = reader.Chunk();
  input.clock = reader.Chunk();
  return input;
}

}  // namespace rolstat::fuzz
