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

// What the terminal is to show now: everything, figures included.
void Urgent(Console& console) {
  SettleFigures(console);
  console.terminal.Update(console.screen, true);
}

}  // namespace

void PlaceCursor(Screen& screen, int row, int column) {
  screen.row = std::clamp(row, 1, kScreenRows);
  screen.column = std::clamp(column, 1, kScreenColumns);
}

void PutText(Screen& screen, std::string_view text) {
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
}

void MoveCursor(Console& console, int row, int column) {
  SettleFigures(console);
  PlaceCursor(console.screen, row, column);
  Changed(console);
}

// Both keep a coordinate of the cursor, which stands after the figure set
// last once the figures are in.
void MoveCursorToRow(Console& console, int row) {
  SettleFigures(console);
  MoveCursor(console, row, console.screen.column);
}

void MoveCursorToColumn(Console& console, int column) {
  SettleFigures(console);
  MoveCursor(console, console.screen.row, column);
}

void ApplyColours(Console& console, int foreground, int background) {
  // A figure is written in the colours in force when it was set.
  SettleFigures(console);
  // Nothing on the screen changes until the next write.
  console.screen.foreground = static_cast<uint8_t>(foreground & 31);
  console.screen.background = static_cast<uint8_t>(background & 7);
}

void ClearScreen(Console& console) {
  SettleFigures(console);
  Screen& screen = console.screen;
  const Cell blank{' ', screen.foreground, screen.background};
  for (auto& row : screen.cells) row.fill(blank);
  screen.row = 1;
  screen.column = 1;
  Changed(console);
}

void WriteText(Console& console, std::string_view text) {
  SettleFigures(console);
  PutText(console.screen, text);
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
  Urgent(console);
  return console.keyboard.ReadKey();
}

std::optional<Key> PollKey(Console& console) {
  Urgent(console);
  return console.keyboard.PollKey();
}

void PlayTone(Console& console, int hertz, int ticks) {
  Urgent(console);
  console.speaker.PlayTone(hertz, ticks);
}

double ClockSeconds(Console& console) { return console.clock.ClockSeconds(); }
std::string DateText(Console& console) { return console.clock.DateText(); }
std::string TimeText(Console& console) { return console.clock.TimeText(); }

void OfferFrame(Console& console) {
  console.frame_countdown = kFrameStride;
  // Nothing new since the last frame went out from here, and nothing
  // held back by the pace since: nothing to ask about.
  if (!console.figures_pending && console.screen.generation == console.offered_generation) return;
  if (!console.terminal.FrameDue()) return;
  Urgent(console);
  console.offered_generation = console.screen.generation;
}

void FinishScreen(Console& console, std::string_view stop_reason) {
  SettleFigures(console);
  console.terminal.Finish(console.screen, stop_reason);
}

}  // namespace rolstat
