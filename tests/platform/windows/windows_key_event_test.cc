// Console key events as the PC keyboard's keys.

#include "platform/windows/windows_key_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/bad_input_board.h"
#include "support/board_run.h"

namespace rolstat {
namespace {

// One console key event and the key it must become. An empty key means that the event types
// nothing.
struct EventCase {
  const char* what;
  WORD virtual_key;
  WORD scan;
  wchar_t unit;
  DWORD state;
  std::optional<Key> key;
  // Last and defaulted to a press, so that only the rows for releases have to spell out FALSE.
  BOOL down = TRUE;
};

// Fields not set here stay zero. The repeat count is 1, so a row stands for a single press or
// release.
KEY_EVENT_RECORD EventOf(const EventCase& c) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = c.down;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = c.virtual_key;
  event.wVirtualScanCode = c.scan;
  event.uChar.UnicodeChar = c.unit;
  event.dwControlKeyState = c.state;
  return event;
}

// A Key is a character and a scan code; the character is 0 where the key has none or code page 437
// lacks it. Modifiers can change the scan code: Left is 75 alone or with Shift, 115 with Ctrl and
// 155 with Alt, which wins when both are down. AltGr arrives as right Alt plus left Ctrl, so that
// pair must keep its character instead of counting as either modifier. A release gives no key,
// except Alt's when it carries a composed character.
const EventCase kCases[] = {
    {"a digit", '7', 8, L'7', 0, Key{'7', 8}},
    {"a letter", 'Q', 16, L'q', 0, Key{'q', 16}},
    {"Enter", VK_RETURN, 28, L'\r', 0, Key{13, 28}},
    {"Backspace", VK_BACK, 14, L'\b', 0, Key{8, 14}},
    {"Esc", VK_ESCAPE, 1, L'\x1b', 0, Key{27, 1}},
    {"Esc without its character", VK_ESCAPE, 1, 0, 0, Key{27, 1}},
    {"the grey Left", VK_LEFT, 75, 0, ENHANCED_KEY, Key{0, 75}},
    {"the grey Del", VK_DELETE, 83, 0, ENHANCED_KEY, Key{0, 83}},
    {"keypad 4 with Num Lock", VK_NUMPAD4, 75, L'4', NUMLOCK_ON, Key{'4', 75}},
    {"keypad . with Num Lock", VK_DECIMAL, 83, L'.', NUMLOCK_ON, Key{'.', 83}},
    {"F1", VK_F1, 59, 0, 0, Key{0, 59}},
    {"F11", VK_F11, 87, 0, 0, Key{0, 133}},
    {"F12", VK_F12, 88, 0, 0, Key{0, 134}},
    {"Home", VK_HOME, 71, 0, ENHANCED_KEY, Key{0, 71}},
    {"a letter beyond ASCII", 0, 0, L'\u00e9', 0, Key{0x82, 0}},
    {"a letter the code page lacks", 'E', 18, L'\u20ac', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
     Key{0, 18}},
    {"AltGr with a key", 'Q', 16, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, Key{'@', 16}},
    {"Ctrl with a letter", 'A', 30, L'\x01', LEFT_CTRL_PRESSED, Key{1, 30}},
    {"Alt with a letter", 'A', 30, L'a', LEFT_ALT_PRESSED, Key{0, 30}},
    {"Shift with Tab", VK_TAB, 15, L'\t', SHIFT_PRESSED, Key{0, 15}},
    {"Tab", VK_TAB, 15, L'\t', 0, Key{9, 15}},
    {"Shift alone", VK_SHIFT, 42, 0, SHIFT_PRESSED, std::nullopt},
    {"Ctrl alone", VK_CONTROL, 29, 0, LEFT_CTRL_PRESSED, std::nullopt},
    {"Alt alone", VK_MENU, 56, 0, LEFT_ALT_PRESSED, std::nullopt},
    {"Caps Lock", VK_CAPITAL, 58, 0, 0, std::nullopt},
    {"a Windows key", VK_LWIN, 91, 0, ENHANCED_KEY, std::nullopt},
    {"a release", '7', 8, L'7', 0, std::nullopt, FALSE},
    {"a keypad digit while Alt composes", VK_NUMPAD2, 80, 0, LEFT_ALT_PRESSED, std::nullopt},
    {"the character composed, on Alt's release", VK_MENU, 56, L'\u00e9', 0, Key{0x82, 0}, FALSE},
    {"Ctrl with Left", VK_LEFT, 75, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY, Key{0, 115}},
    {"Alt with Left", VK_LEFT, 75, 0, LEFT_ALT_PRESSED | ENHANCED_KEY, Key{0, 155}},
    {"Shift with Left", VK_LEFT, 75, 0, SHIFT_PRESSED | ENHANCED_KEY, Key{0, 75}},
    {"Ctrl with the keypad's Left", VK_LEFT, 75, 0, RIGHT_CTRL_PRESSED, Key{0, 115}},
    {"Ctrl with Del", VK_DELETE, 83, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY, Key{0, 147}},
    {"Alt with Del", VK_DELETE, 83, 0, LEFT_ALT_PRESSED | ENHANCED_KEY, Key{0, 163}},
    {"Ctrl and Alt with Left: Alt's", VK_LEFT, 75, 0,
     LEFT_ALT_PRESSED | LEFT_CTRL_PRESSED | ENHANCED_KEY, Key{0, 155}},
    {"Shift with F1", VK_F1, 59, 0, SHIFT_PRESSED, Key{0, 84}},
    {"Ctrl with F12", VK_F12, 88, 0, LEFT_CTRL_PRESSED, Key{0, 138}},
    {"Alt with F11", VK_F11, 87, 0, LEFT_ALT_PRESSED, Key{0, 139}},
    {"nothing at all", 0, 0, 0, 0, std::nullopt},
};

// Both halves of the key are compared, so a right character with a wrong scan code fails too.
TEST(KeyOfEvent, GivesThePcKeyboardsCodes) {
  for (const EventCase& c : kCases) {
    EXPECT_EQ(KeyOfEvent(EventOf(c)), c.key) << c.what;
  }
}

// The console's events, releases and modifier keys among them, typed into
// the entry field of a whole run: modified keys are no deletes.
TEST(KeyOfEvent, ModifiedKeysLeaveTheEntryFieldAlone) {
  const WORD left = VK_LEFT;
  const WORD del = VK_DELETE;
  const WORD right = VK_RIGHT;
  const DWORD grey = ENHANCED_KEY;
  // The keys here are left empty because the run's outcome is what is checked. After 1 and 2, the
  // five Ctrl and Alt keys must change nothing; 3 makes 123, Shift+Left still acts as plain Left
  // and takes the 3 away, and 4 makes 124. Had one of the five deleted a character, the 2 would be
  // lost and the result would be 14.
  const std::vector<EventCase> typed = {
      {"1", '1', 2, L'1', 0, {}},
      {"", '1', 2, L'1', 0, {}, FALSE},
      {"2", '2', 3, L'2', 0, {}},
      {"", VK_CONTROL, 29, 0, LEFT_CTRL_PRESSED, {}},
      {"Ctrl+Left", left, 75, 0, LEFT_CTRL_PRESSED | grey, {}},
      {"", VK_CONTROL, 29, 0, 0, {}, FALSE},
      {"Alt+Left", left, 75, 0, LEFT_ALT_PRESSED | grey, {}},
      {"Ctrl+Del", del, 83, 0, LEFT_CTRL_PRESSED | grey, {}},
      {"Alt+Del", del, 83, 0, LEFT_ALT_PRESSED | grey, {}},
      {"Ctrl+Right", right, 77, 0, LEFT_CTRL_PRESSED | grey, {}},
      {"3", '3', 4, L'3', 0, {}},
      {"Shift+Left", left, 75, 0, SHIFT_PRESSED | grey, {}},
      {"4", '4', 5, L'4', 0, {}},
      {"Enter", VK_RETURN, 28, L'\r', 0, {}},
  };
  BoardRun run;
  run.Install(AnyNumberBoard());
  for (const EventCase& c : typed) {
    // Events without a key are dropped before they reach the keyboard; otherwise the release of 1,
    // which carries the character too, would type a second 1.
    if (const std::optional<Key> key = KeyOfEvent(EventOf(c))) run.keyboard.Type(*key);
  }
  // The keys are all queued before the run starts, and the closing Enter ends the entry.
  EXPECT_EQ(run.Run(""), kExitComplete);
  EXPECT_EQ(run.state.ConfCode, "124");
}

}  // namespace
}  // namespace rolstat
