#include "console/console.h"

#include <algorithm>

namespace rolstat {
namespace {

// Every change to the video memory ends here: the terminal catches up at
// its own pace.
void Changed(Console& console) {
  ++console.screen.generation;
  console.terminal.Update(console.screen, false);
}

}  // namespace

void MoveCursor(Console& console, int row, int column) {
  console.screen.row = std::clamp(row, 1, kScreenRows);
  console.screen.column = std::clamp(column, 1, kScreenColumns);
  Changed(console);
}

void MoveCursorToRow(Console& console, int row) {
  MoveCursor(console, row, console.screen.column);
}

void MoveCursorToColumn(Console& console, int column) {
  MoveCursor(console, console.screen.row, column);
}

void ApplyColours(Console& console, int foreground, int background) {
  // Nothing on the screen changes until the next write.
  console.screen.foreground = static_cast<uint8_t>(foreground & 31);
  console.screen.background = static_cast<uint8_t>(background & 7);
}

void ClearScreen(Console& console) {
  Screen& screen = console.screen;
  const Cell blank{' ', screen.foreground, screen.background};
  for (auto& row : screen.cells) row.fill(blank);
  screen.row = 1;
  screen.column = 1;
  Changed(console);
}

void WriteText(Console& console, std::string_view text) {
  Screen& screen = console.screen;
  // What fits before column 81; the rest is dropped.
  const size_t room = static_cast<size_t>(std::max(kScreenColumns + 1 - screen.column, 0));
  const size_t count = std::min(text.size(), room);
  auto& row = screen.cells[screen.row - 1];
  const size_t first = static_cast<size_t>(screen.column - 1);
  const uint8_t foreground = screen.foreground;
  const uint8_t background = screen.background;
  for (size_t i = 0; i < count; ++i) {
    row[first + i] = Cell{static_cast<uint8_t>(text[i]), foreground, background};
  }
  screen.column += static_cast<int>(count);
  Changed(console);
}

void WriteLine(Console& console, std::string_view text) {
  WriteText(console, text);
  MoveCursor(console, console.screen.row + 1, 1);
}

std::string RepeatChar(int count, uint8_t code) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

Key ReadKey(Console& console) {
  console.terminal.Update(console.screen, true);
  return console.keyboard.ReadKey();
}

std::optional<Key> PollKey(Console& console) {
  console.terminal.Update(console.screen, true);
  return console.keyboard.PollKey();
}

void PlayTone(Console& console, int hertz, int ticks) {
  console.terminal.Update(console.screen, true);
  console.speaker.PlayTone(hertz, ticks);
}

double ClockSeconds(Console& console) { return console.clock.ClockSeconds(); }
std::string DateText(Console& console) { return console.clock.DateText(); }
std::string TimeText(Console& console) { return console.clock.TimeText(); }

void KeepScreenCurrent(Console& console) {
  console.terminal.Update(console.screen, false);
}

}  // namespace rolstat
