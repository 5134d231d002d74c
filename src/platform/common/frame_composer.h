#pragma once
// Turns the video memory into terminal output: ECMA-48 cursor positioning
// and SGR colours, every cell as its code page 437 glyph in UTF-8.

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace rolstat {

struct TerminalSize {
  int rows = kScreenRows;
  int columns = kScreenColumns;
};

// What gives a terminal back as ComposeFrame found it: the default colours,
// autowrap on again, the cursor shown.
inline constexpr std::string_view kTerminalReset = "\x1b[0m\x1b[?7h\x1b[?25h";
// Where the cursor goes when the terminal is given back: the start of row
// 24, the last row inside the frame, where the end of every run puts it;
// on a terminal taller than the screen, the start of the row below the frame.
inline constexpr std::string_view kCursorToStopRow = "\x1b[24;1H";
inline constexpr std::string_view kCursorBelowFrame = "\x1b[26;1H";

// The SGR sequence that selects a PC colour pair: foreground 0-7 as the
// normal terminal colours, 8-15 as the bright ones, plus 16 for blinking;
// background 0-7. Without `colour` (NO_COLOR) no colour is sent at all: the
// terminal's own colours, bold for a bright foreground, reverse video for a
// background other than black, blinking as asked.
std::string ColourSequence(uint8_t foreground, uint8_t background, bool colour = true);

// The bytes that bring a terminal showing `shown` up to `screen`: only the
// changed stretch of each row is sent, and a colour only when it changes.
// With `shown` null the terminal's content is unknown, so it is cleared and
// everything drawn. Output is clipped to `size`: nothing is written that could
// wrap or scroll. The cursor ends where the screen's cursor stands. Colours
// are sent as ColourSequence sends them, with or without `colour`.
std::string ComposeFrame(const Screen& screen, const Screen* shown, TerminalSize size,
                         bool colour = true);

// The screen as 25 lines of UTF-8 text, each ended by a line feed, with the
// blanks at the end of every line dropped: the final screen off a terminal.
std::string ScreenText(const Screen& screen);

}  // namespace rolstat
