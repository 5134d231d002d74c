#include "platform/common/byte_key_reader.h"

#include <cstdint>
#include <span>

#include "platform/common/key_decoder.h"

namespace rolstat {
namespace {

// How long a byte may take to follow an ESC before the ESC counts as the Esc
// key alone.
constexpr int kEscWaitMs = 50;
// Once a sequence has plainly begun (ESC [, ESC O, a UTF-8 lead byte), the
// rest may come late, over a slow link: its tail must not be typed as keys.
constexpr int kSequenceWaitMs = 1000;

}  // namespace

std::optional<Key> ByteKeyReader::NextKey(int wait_ms) {
  if (held_) {
    const Key key = *held_;
    held_.reset();
    return key;
  }
  return DecodeNext(wait_ms);
}

bool ByteKeyReader::HoldNextKey(int wait_ms) {
  if (!held_) held_ = DecodeNext(wait_ms);
  return held_.has_value();
}

std::optional<Key> ByteKeyReader::DecodeNext(int wait_ms) {
  for (;;) {
    if (pending_.empty() && !More(wait_ms)) return std::nullopt;
    if (after_carriage_return_ && pending_.front() == '\n') {
      // The second half of a CR LF line end: that Enter was already given.
      after_carriage_return_ = false;
      pending_.erase(0, 1);
      continue;
    }
    const auto bytes =
        std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
    DecodedKey decoded = DecodeKey(bytes, ended_);
    if (decoded.used == 0) {
      // Perhaps the start of a sequence: wait briefly for the rest.
      if (More(pending_ == "\x1b" ? kEscWaitMs : kSequenceWaitMs)) continue;
      decoded = DecodeKey(bytes, true);
    }
    after_carriage_return_ = decoded.used == 1 && pending_.front() == '\r';
    pending_.erase(0, decoded.used);
    return decoded.key;
  }
}

bool ByteKeyReader::More(int wait_ms) {
  if (ended_) return false;
  switch (fill_(wait_ms, pending_)) {
    case ByteInput::kCame:
      return true;
    case ByteInput::kNothingYet:
      return false;
    case ByteInput::kEnded:
      ended_ = true;
      return false;
  }
  return false;
}

}  // namespace rolstat
