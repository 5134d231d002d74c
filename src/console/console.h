#pragma once
// The console services: the screen operations act on the video memory, key,
// tone and clock operations go to the host devices. The terminal is brought
// up to date at its own pace while work runs, and always before a key is
// read, a wait or a tone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_layout.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

namespace rolstat {

class LiveFigure;

// Calls of KeepScreenCurrent between two offers of a frame: at a scan's
// pace they pass in microseconds, and asking the terminal costs more than
// a record's own work.
inline constexpr unsigned kFrameStride = 64;
inline constexpr int kMostLiveFigures = 8;

struct Console {
  Terminal& terminal;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  Screen screen;
  std::string MessageLine;  // the shared text ShowMessage writes
  int DividerRow = 0;

  // The live figures shown now (live_figure.h); whether any of them holds
  // a value not yet written into the screen; the one set last, whose text
  // the cursor would stand after.
  std::array<LiveFigure*, kMostLiveFigures> figures{};
  int figure_count = 0;
  bool figures_pending = false;
  LiveFigure* last_figure = nullptr;
  // The figure of a count (live_figure.h), whose rises set no flag: it is
  // pending whenever its count moved since it was written.
  LiveFigure* counted = nullptr;
  // Its count, read at every other figure's Set; with none, a zero of its
  // own, so that a Set need not ask which.
  const int32_t* count = &kNoCount;
  static constexpr int32_t kNoCount = 0;
  // The figure of a rising value (live_figure.h), pending whenever its
  // value moved since it was written.
  LiveFigure* rising = nullptr;
  // KeepScreenCurrent's count down to its next offer of a frame, and the
  // screen's generation when a frame last went out from there.
  unsigned frame_countdown = kFrameStride;
  uint64_t offered_generation = 0;
};

// Writes what the live figures hold into the screen (live_figure.cc). Every
// operation below that works on the screen or shows it does this first
// when a figure is pending, so that the screen holds every figure's last
// change before any other screen work.
void WritePendingFigures(Console& console);

// The video-memory side of MoveCursor and WriteText, on any screen: the
// terminal is not told.
void PlaceCursor(Screen& screen, int row, int column);
void PutText(Screen& screen, std::string_view text);

// Rows 1-25, columns 1-80.
void MoveCursor(Console& console, int row, int column);
void MoveCursorToRow(Console& console, int row);
void MoveCursorToColumn(Console& console, int column);
void ApplyColours(Console& console, int foreground, int background);
inline void ApplyColours(Console& console, ColourPair pair) {
  ApplyColours(console, pair.foreground, pair.background);
}
void ClearScreen(Console& console);
// Code page 437 bytes at the cursor; cells past column 80 are dropped.
void WriteText(Console& console, std::string_view text);
void WriteLine(Console& console, std::string_view text);
std::string RepeatChar(int count, uint8_t code);

// The screen to the terminal now, figures written in: before a wait.
void ShowScreen(Console& console);
// Waits for a key; nothing once input has ended.
std::optional<Key> ReadKey(Console& console);
std::optional<Key> PollKey(Console& console);
void PlayTone(Console& console, int hertz, int ticks);
double ClockSeconds(Console& console);
std::string DateText(Console& console);
std::string TimeText(Console& console);

// Asks the terminal, when the screen changed since, whether a frame may go
// out, and sends it when it may (figures written in first).
void OfferFrame(Console& console);
// Lets a frame go out during long work that writes nothing but live
// figures: called after every `records` records (at most the countdown
// left, RecordsBeforeFrame), it offers one every kFrameStride records.
inline void KeepScreenCurrent(Console& console, unsigned records = 1) {
  console.frame_countdown -= records;
  if (console.frame_countdown == 0) OfferFrame(console);
}
inline unsigned RecordsBeforeFrame(const Console& console) { return console.frame_countdown; }
// The run is over: the final screen, figures written in, goes to the
// terminal, which is given back; `stop_reason` says why a run stopped short
// (empty for a complete one), for a terminal that shows it apart.
void FinishScreen(Console& console, std::string_view stop_reason = {});

}  // namespace rolstat
