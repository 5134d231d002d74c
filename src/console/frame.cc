/*
 * Draws the framed screen and centres messages on it through the console's cursor and text calls,
 * so pending live figures are written in first. DrawFrame sets the colours, clears, draws the
 * border and sends each non-empty banner through ShowMessage, the path later messages take too.
 * MessageLine and DividerRow are shared state on the console that these calls overwrite.
 */
#include "console/frame.h"

#include <algorithm>

namespace rolstat {
namespace {

constexpr uint8_t kTopLeft = 201;
constexpr uint8_t kTopRight = 187;
constexpr uint8_t kBottomLeft = 200;
constexpr uint8_t kBottomRight = 188;
constexpr uint8_t kSide = 186;
constexpr uint8_t kLine = 205;
constexpr uint8_t kDividerLeft = 204;
constexpr uint8_t kDividerRight = 185;
// The display flags of a colour display (80h) whose colour text memory
// answers (01h): what the PC gives where colour may be shown.
constexpr uint16_t kColourDisplayFlags = 0x81;

void DrawRule(Console& console, int row, uint8_t left, uint8_t right) {
  MoveCursor(console, row, 1);
  WriteText(console,
            RepeatChar(1, left) + RepeatChar(kFrameInnerWidth, kLine) + RepeatChar(1, right));
}

}  // namespace

uint16_t ProbeDisplay(Console& console) {
  return console.terminal.ShowsColour() ? kColourDisplayFlags : 0;
}

// Without colour, 11/0 becomes 15/0, as only normal, bright and blinking are kept apart; with
// colour, 7/0 becomes 11/1.
void SetColours(Console& console, int foreground, int background) {
  if (ProbeDisplay(console) == 0) {
    foreground = foreground >= 16 ? 31 : foreground >= 8 ? 15 : 7;
    if (background >= 7) {
      background = 7;
      foreground = 0;
    } else {
      background = 0;
    }
  } else {
    if (foreground == 31) foreground = 30;
    else if (foreground == 15) foreground = 14;
    else if (foreground == 7) foreground = 11;
    if (background == 0) background = 1;
  }
  ApplyColours(console, foreground, background);
}

void DrawFrame(Console& console, const std::array<std::string, 3>& banners) {
  // Set before the clear, because ClearScreen fills its blanks with the colours in force.
  SetColours(console, kFinishedColours);
  ClearScreen(console);
  DrawRule(console, 1, kTopLeft, kTopRight);
  DrawRule(console, kScreenRows, kBottomLeft, kBottomRight);
  for (int row = 2; row < kScreenRows; ++row) {
    MoveCursor(console, row, 1);
    WriteText(console, RepeatChar(1, kSide));
    MoveCursor(console, row, kFrameRightColumn);
    WriteText(console, RepeatChar(1, kSide));
  }
  console.DividerRow = 0;
  for (int k = 1; k <= 3; ++k) {
    const std::string& banner = banners[static_cast<size_t>(k - 1)];
    if (banner.empty()) continue;
    console.MessageLine = banner;
    MoveCursorToRow(console, k + 1);
    ShowMessage(console);
    // The last non-empty banner decides: with only the first and third given, row 3 stays blank
    // and the divider goes on row 5.
    console.DividerRow = k + 2;
  }
  if (console.DividerRow != 0) DrawRule(console, console.DividerRow, kDividerLeft, kDividerRight);
}

void ShowMessage(Console& console) {
  std::string& text = console.MessageLine;
  if (text.size() > kMessageLimit) text.resize(kMessageLimit);
  // Five characters start at column 38, the full 76 at column 2, just inside the left side.
  MoveCursorToColumn(console, kMessageCentreColumn - static_cast<int>(text.size() / 2));
  WriteText(console, text);
}

void ShowMessageOnRow(Console& console, int row, std::string text) {
  MoveCursorToRow(console, row);
  console.MessageLine = std::move(text);
  ShowMessage(console);
}

void ClearRows(Console& console, int first, int last) {
  // Clamped here because MoveCursor would pull a row outside 1 to 25 onto the edge, and the blanks
  // would overwrite the border.
  for (int row = std::max(first, 1); row <= std::min(last, kScreenRows); ++row) {
    MoveCursor(console, row, 2);
    WriteText(console, RepeatChar(kFrameInnerWidth, ' '));
  }
}

}  // namespace rolstat
