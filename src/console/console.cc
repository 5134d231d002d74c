#include "console/console.h"

#include <algorithm>

#include "console/live_figure.h"

namespace rolstat {
namespace {

// The console with every live figure's last change written into its
// screen: the cells, colours and cursor that writing each change at once
// would have left. Every console operation that works on the screen or
// shows it starts by making one (Settle), and the steps below take one, so
// none of them can see the screen before the figures are in.
class Settled {
 public:
  Console& console() const { return console_; }
  Screen& screen() const { return console_.screen; }

 private:
  friend Settled Settle(Console& console);
  explicit Settled(Console& console) : console_(console) {}

  Console& console_;
};

Settled Settle(Console& console) {
  if (FiguresPending(console)) WritePendingFigures(console);
  return Settled(console);
}

// Every change to the video memory ends here: the terminal catches up at
// its own pace.
void Changed(const Settled& at) {
  ++at.screen().generation;
  at.console().terminal.Update(at.screen(), false);
}

// What the terminal is to show now: everything, figures included.
void ShowNow(const Settled& at) { at.console().terminal.Update(at.screen(), true); }

void MoveTo(const Settled& at, int row, int column) {
  PlaceCursor(at.screen(), row, column);
  Changed(at);
}

void Write(const Settled& at, std::string_view text) {
  PutText(at.screen(), text);
  Changed(at);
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

void MoveCursor(Console& console, int row, int column) { MoveTo(Settle(console), row, column); }

// Both keep a coordinate of the cursor, which stands after the figure set
// last once the figures are in.
void MoveCursorToRow(Console& console, int row) {
  const Settled at = Settle(console);
  MoveTo(at, row, at.screen().column);
}

void MoveCursorToColumn(Console& console, int column) {
  const Settled at = Settle(console);
  MoveTo(at, at.screen().row, column);
}

void ApplyColours(Console& console, int foreground, int background) {
  // A figure is written in the colours in force when it was set.
  const Settled at = Settle(console);
  // Nothing on the screen changes until the next write.
  at.screen().foreground = static_cast<uint8_t>(foreground & 31);
  at.screen().background = static_cast<uint8_t>(background & 7);
}

void ClearScreen(Console& console) {
  const Settled at = Settle(console);
  Screen& screen = at.screen();
  const Cell blank{' ', screen.foreground, screen.background};
  for (auto& row : screen.cells) row.fill(blank);
  screen.row = 1;
  screen.column = 1;
  Changed(at);
}

void WriteText(Console& console, std::string_view text) { Write(Settle(console), text); }

void WriteLine(Console& console, std::string_view text) {
  const Settled at = Settle(console);
  Write(at, text);
  MoveTo(at, at.screen().row + 1, 1);
}

std::string RepeatChar(int count, uint8_t code) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

void ShowScreen(Console& console) { ShowNow(Settle(console)); }

std::optional<Key> ReadKey(Console& console) {
  ShowNow(Settle(console));
  return console.keyboard.NextKey();
}

std::optional<Key> PollKey(Console& console) {
  ShowNow(Settle(console));
  return console.keyboard.PollKey();
}

void PlayTone(Console& console, int hertz, int ticks) {
  ShowNow(Settle(console));
  console.speaker.PlayTone(hertz, ticks);
}

double ClockSeconds(Console& console) { return console.clock.ClockSeconds(); }
std::string DateText(Console& console) { return console.clock.DateText(); }
std::string TimeText(Console& console) { return console.clock.TimeText(); }

void OfferFrame(Console& console) {
  console.frame_countdown = kFrameStride;
  // Nothing new since the last frame went out from here, and nothing
  // held back by the pace since: nothing to ask about.
  if (!FiguresPending(console) && console.screen.generation == console.offered_generation) return;
  if (!console.terminal.FrameDue()) return;
  ShowNow(Settle(console));
  console.offered_generation = console.screen.generation;
}

void FinishScreen(Console& console, std::string_view stop_reason) {
  const Settled at = Settle(console);
  console.terminal.Finish(at.screen(), stop_reason);
}

}  // namespace rolstat
