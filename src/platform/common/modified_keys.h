#pragma once
// The codes of the PC's modified keys that have codes of their own, which
// every host's keyboard side gives the same way: it names the plain key and
// the modifiers held.

#include <cstdint>

#include "platform/pc_keys.h"

namespace rolstat {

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
