#pragma once
// The console services: the screen operations act on the video memory, key,
// tone and clock operations go to the host devices. The terminal is brought
// up to date at its own pace while work runs, and always before a key is
// read, a wait or a tone.

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

namespace rolstat {

struct Console {
  Terminal& terminal;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  Screen screen;
  std::string MessageLine;  // the shared text ShowMessage writes
  int DividerRow = 0;
};

// Rows 1-25, columns 1-80.
void MoveCursor(Console& console, int row, int column);
void MoveCursorToRow(Console& console, int row);
void MoveCursorToColumn(Console& console, int column);
void ApplyColours(Console& console, int foreground, int background);
void ClearScreen(Console& console);
// Code page 437 bytes at the cursor; cells past column 80 are dropped.
void WriteText(Console& console, std::string_view text);
void WriteLine(Console& console, std::string_view text);
std::string RepeatChar(int count, uint8_t code);

Key ReadKey(Console& console);
std::optional<Key> PollKey(Console& console);
void PlayTone(Console& console, int hertz, int ticks);
double ClockSeconds(Console& console);
std::string DateText(Console& console);
std::string TimeText(Console& console);

// Lets a deferred terminal update go out during long work with no writes.
void KeepScreenCurrent(Console& console);

}  // namespace rolstat
