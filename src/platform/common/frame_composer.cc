/*
 * Builds terminal output as strings and writes nothing itself. ComposeFrame narrows each row to
 * its changed stretch, moves the cursor there and adds glyphs, calling ColourSequence where the
 * colour pair differs from the one last sent. ScreenText gives the glyphs alone, with no escape
 * sequences.
 */
#include "platform/common/frame_composer.h"

#include <algorithm>
#include <optional>

#include "platform/common/cp437.h"

namespace rolstat {
namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) to
// the terminal's (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

}  // namespace

std::string ColourSequence(uint8_t foreground, uint8_t background, bool colour_wanted) {
  if (!colour_wanted) {
    // The leading 0 drops bold, blinking and reverse left by an earlier sequence, so each one
    // stands alone.
    std::string out = "\x1b[0";
    if (foreground & 8) out += ";1";
    if (foreground & 16) out += ";5";
    if ((background & 7) != 0) out += ";7";
    return out + "m";
  }
  const int colour = foreground & 15;
  std::string out = "\x1b[0;";
  if (foreground & 16) out += "5;";
  // Foreground 20 on background 1 is blinking red on blue: 5, then 30 + 1, then 40 + 4, which
  // makes ESC [0;5;31;44m.
  out += std::to_string((colour < 8 ? 30 : 90) + kTerminalColour[colour & 7]);
  out += ';';
  out += std::to_string(40 + kTerminalColour[background & 7]);
  out += 'm';
  return out;
}

std::string ComposeFrame(const Screen& screen, const Screen* shown, TerminalSize size,
                         bool colour) {
  const int rows = std::clamp(size.rows, 0, kScreenRows);
  const int columns = std::clamp(size.columns, 0, kScreenColumns);
  // Hidden while drawing, so it does not flicker across the screen.
  std::string out = "\x1b[?25l";
  // Autowrap off: a cell in the terminal's last column must never wrap.
  if (shown == nullptr) out += "\x1b[?7l\x1b[0m\x1b[H\x1b[2J";

  // Empty at first, so the first cell drawn in a call sends its colours whatever an earlier frame
  // left set.
  std::optional<std::pair<uint8_t, uint8_t>> colours;
  for (int r = 0; r < rows; ++r) {
    const auto& now = screen.cells[r];
    int first = 0;
    int last = columns - 1;
    // Changes at indexes 3 and 10 send 3 to 10, equal cells between them included; an unchanged
    // row ends with first past last.
    if (shown != nullptr) {
      const auto& before = shown->cells[r];
      while (first < columns && now[first] == before[first]) ++first;
      while (last >= first && now[last] == before[last]) --last;
    }
    if (first > last) continue;
    AppendCursorPosition(out, r + 1, first + 1);
    for (int c = first; c <= last; ++c) {
      const Cell& cell = now[c];
      const std::pair<uint8_t, uint8_t> pair{cell.foreground, cell.background};
      if (colours != pair) {
        out += ColourSequence(cell.foreground, cell.background, colour);
        colours = pair;
      }
      out += Cp437Glyph(cell.code);
    }
  }

  // With a zero size std::clamp would get a high bound below 1, which it does not allow.
  if (rows > 0 && columns > 0) {
    AppendCursorPosition(out, std::clamp(screen.row, 1, rows),
                         std::clamp(screen.column, 1, columns));
  }
  out += "\x1b[?25h";
  return out;
}

std::string ScreenText(const Screen& screen) {
  std::string out;
  for (const auto& row : screen.cells) {
    std::string line;
    for (const Cell& cell : row) line += Cp437Glyph(cell.code);
    // On a blank line find_last_not_of gives npos, and npos + 1 is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace rolstat
