#pragma once
// The framed screen, the colour mapping, the centred MessageLine.

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/screen_layout.h"

namespace rolstat {

// The display flags: non-zero where the screen may be shown in colour.
uint16_t ProbeDisplay(Console& console);
// Maps the program's pair (7/0, 15/0, 11/0, 31/0) for the display, then applies it.
void SetColours(Console& console, int foreground, int background);
inline void SetColours(Console& console, ColourPair pair) {
  SetColours(console, pair.foreground, pair.background);
}
void DrawFrame(Console& console, const std::array<std::string, 3>& banners);
// Writes MessageLine (cut to 76 characters) centred on the cursor's row.
void ShowMessage(Console& console);
// Makes `text` the MessageLine and shows it centred on `row`, in the
// colours in force.
void ShowMessageOnRow(Console& console, int row, std::string text);
// Blanks columns 2-78 of rows first..last in the current colours.
void ClearRows(Console& console, int first, int last);

}  // namespace rolstat
