#pragma once
// Terminal input bytes to PC keys. A pure function over the bytes received so
// far, so that the byte source (poll and read) stays trivial.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/keyboard.h"

namespace rolstat {

inline constexpr uint8_t kScanEsc = 1;
inline constexpr uint8_t kScanBackspace = 14;
inline constexpr uint8_t kScanTab = 15;
inline constexpr uint8_t kScanEnter = 28;
inline constexpr uint8_t kScanF1 = 59;
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPageUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanCentre = 76;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPageDown = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr uint8_t kScanF11 = 133;
inline constexpr uint8_t kScanF12 = 134;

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
