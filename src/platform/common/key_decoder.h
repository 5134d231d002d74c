#pragma once
// Terminal input bytes to PC keys. A pure function over the bytes received so
// far, so that the byte source (poll and read) stays trivial.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/common/modified_keys.h"
#include "platform/keyboard.h"

namespace rolstat {

struct DecodedKey {
  // Bytes taken from the front; 0 when the bytes so far may be the start of
  // a longer sequence and more should be awaited.
  size_t used = 0;
  // The key they make. A sequence that names no known key is taken whole and
  // gives a key with neither character nor scan code, so that none of its
  // bytes is ever read as a typed character.
  Key key;
};

// Decodes the first key of `bytes`. `settled` tells that no further byte
// came within the wait (about 50 ms) or that input has ended: an ESC alone
// is then the Esc key and a cut-off sequence is taken as it stands.
// With empty `bytes` nothing is used.
DecodedKey DecodeKey(std::span<const uint8_t> bytes, bool settled);

}  // namespace rolstat
