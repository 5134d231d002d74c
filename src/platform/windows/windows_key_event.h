#pragma once
// Console key events as the PC keyboard gives keys: a character code (code
// page 437) and a scan code, the modified keys with codes of their own
// getting those (platform/common/modified_keys.h), as on every host.

#include <windows.h>

#include <optional>

#include "platform/keyboard.h"

namespace rolstat {

// The key `event` stands for, or nothing when the PC keyboard gives no key
// for it: a release (but for Alt's release after a character was typed as
// Alt and keypad digits, which carries that character), Shift, Ctrl, Alt,
// the Windows keys and the lock keys by themselves, and the keypad digits
// typed with Alt held.
std::optional<Key> KeyOfEvent(const KEY_EVENT_RECORD& event);

}  // namespace rolstat
