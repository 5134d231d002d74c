#pragma once
// PC keyboard scan codes, as the PC's keyboard services give them, and the
// codes of the modified keys that have codes of their own. Host-independent:
// each host's keyboard side names the plain key and the modifiers held, and
// every host gives the same codes.

#include <cstdint>

#include "platform/keyboard.h"

namespace rolstat {

inline constexpr uint8_t kScanEsc = 1;
inline constexpr uint8_t kScanBackspace = 14;
inline constexpr uint8_t kScanTab = 15;
inline constexpr uint8_t kScanEnter = 28;
inline constexpr uint8_t kScanF1 = 59;  // F1 to F10 are 59 to 68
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

// The characters of the keys that type a control character.
inline constexpr uint8_t kCharBackspace = 8;
inline constexpr uint8_t kCharTab = 9;
inline constexpr uint8_t kCharEnter = 13;
inline constexpr uint8_t kCharEsc = 27;
// The Esc key, as every host gives it; also what a keyboard gives once its
// input has ended.
inline constexpr Key kEscKey{kCharEsc, kScanEsc};

struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The scan code of the key whose unmodified code is `plain_scan` with the
// modifiers `held`. The function keys F1-F12 have a code of their own for
// Shift, Ctrl and Alt; the arrows, Home, End, PgUp, PgDn, Insert and Del
// for Ctrl and Alt, while with Shift they keep the plain code. Where several
// modifiers are held, Alt's code wins over Ctrl's, and Ctrl's over Shift's.
// Any other key keeps its plain code.
uint8_t ModifiedScan(uint8_t plain_scan, KeyModifiers held);

}  // namespace rolstat
