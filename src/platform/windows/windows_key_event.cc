#include "platform/windows/windows_key_event.h"

#include <string>

#include "platform/common/modified_keys.h"
#include "platform/windows/windows_text.h"

namespace rolstat {
namespace {

// clang-format off
bool IsModifierOrLock(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN: case VK_APPS:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
      return true;
    default:
      return false;
  }
}
// clang-format on

// The keys of the numeric keypad that type digits with Num Lock on: Home to
// Del by their scan codes, the grey keys (sent with ENHANCED_KEY), the minus
// (74) and the plus (78) left out.
bool IsKeypadDigit(const KEY_EVENT_RECORD& event) {
  const WORD scan = event.wVirtualScanCode;
  return (event.dwControlKeyState & ENHANCED_KEY) == 0 && scan >= kScanHome &&
         scan <= kScanDelete && scan != 74 && scan != 78;
}

// The character in code page 437; 0 for one the code page lacks, which is no
// character of the PC keyboard's.
uint8_t CharacterOf(wchar_t unit) {
  if (unit == 0) return 0;
  const std::string bytes = Cp437OfWide(std::wstring(1, unit));
  return bytes == "?" && unit != L'?' ? 0 : static_cast<uint8_t>(bytes[0]);
}

// Keys that have a character of their own on the PC even where a console
// gives none with them.
// clang-format off
uint8_t ControlCharacterOf(WORD virtual_key) {
  switch (virtual_key) {
    case VK_ESCAPE: return kCharEsc;
    case VK_RETURN: return kCharEnter;
    case VK_BACK: return kCharBackspace;
    case VK_TAB: return kCharTab;
    default: return 0;
  }
}

// The PC's code of the key itself, without modifiers: the console gives the
// keyboard's own make code, which is the PC's for every key but F11 and F12.
uint8_t PlainScanOf(const KEY_EVENT_RECORD& event) {
  switch (event.wVirtualKeyCode) {
    case VK_F11: return kScanF11;
    case VK_F12: return kScanF12;
    default: return static_cast<uint8_t>(event.wVirtualScanCode & 0xff);
  }
}
// clang-format on

}  // namespace

std::optional<Key> KeyOfEvent(const KEY_EVENT_RECORD& event) {
  const wchar_t unit = event.uChar.UnicodeChar;
  if (!event.bKeyDown) {
    const uint8_t composed = event.wVirtualKeyCode == VK_MENU ? CharacterOf(unit) : 0;
    if (composed != 0) return Key{composed, 0};
    return std::nullopt;
  }
  if (IsModifierOrLock(event.wVirtualKeyCode)) return std::nullopt;
  const DWORD state = event.dwControlKeyState;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool shift = (state & SHIFT_PRESSED) != 0;
  // Alt and keypad digits compose a character, given on Alt's release.
  if (alt && !ctrl && IsKeypadDigit(event)) return std::nullopt;

  Key key{CharacterOf(unit), ModifiedScan(PlainScanOf(event), KeyModifiers{shift, alt, ctrl})};
  if (key.character == 0 && unit == 0) key.character = ControlCharacterOf(event.wVirtualKeyCode);
  // Alt with a key has no character on the PC (Ctrl and Alt together are
  // AltGr on many keyboards, which types one). Neither has Shift+Tab.
  if (alt && !ctrl) key.character = 0;
  if (shift && event.wVirtualKeyCode == VK_TAB) key.character = 0;
  if (key.character == 0 && key.scan == 0) return std::nullopt;
  return key;
}

}  // namespace rolstat
