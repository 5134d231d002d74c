#include "console/keyboard_entry.h"

#include <algorithm>
#include <cmath>

#include "platform/pc_keys.h"

namespace rolstat {
namespace {

constexpr uint8_t kPlaceholder = 249;
constexpr int kBeepTicks = 2;
constexpr int kFullFieldHertz = 440;
constexpr int kAlarmHighHertz = 660;
constexpr int kAlarmLowHertz = 550;
// Pause between clock readings: short beside the tenth-second step, long
// enough that a wait costs next to nothing.
constexpr double kReadingPause = 0.01;

void StartField(Console& console, int row, int column, int length, std::string& text) {
  text.clear();
  MoveCursor(console, row, column);
  WriteText(console, RepeatChar(length, kPlaceholder));
  MoveCursor(console, row, column);
}

// The text before the field on its row, inside the frame, without the
// blanks around it: the question the field answers.
std::string Question(const Console& console, int row, int column) {
  std::string text;
  for (int c = 2; c < column; ++c) text += static_cast<char>(console.screen.At(row, c).code);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The tenth-of-a-second reading of the clock.
long Reading(Console& console) {
  return std::lround(std::nearbyint(ClockSeconds(console) * 10)) % 1000;
}

}  // namespace

std::optional<std::string> EntryField(Console& console, int row, int column, int length) {
  std::string text;
  StartField(console, row, column, length, text);
  const std::string question = Question(console, row, std::clamp(column, 1, kScreenColumns));
  for (;;) {
    console.terminal.AwaitEntry(question, text);
    const std::optional<Key> next = ReadKey(console);
    if (!next) {
      console.terminal.EndEntry();
      return std::nullopt;
    }
    const Key key = *next;
    // Left and Del by scan code (so the keypad's 4 and "." as well);
    // their Ctrl and Alt forms have codes of their own and are ignored.
    if (key.scan == kScanLeft || key.scan == kScanDelete || key.character == kCharBackspace) {
      if (text.size() <= 1) {
        StartField(console, row, column, length, text);
      } else {
        text.pop_back();
        const int cell = column + static_cast<int>(text.size());
        MoveCursor(console, row, cell);
        WriteText(console, RepeatChar(1, kPlaceholder));
        MoveCursor(console, row, cell);
      }
    } else if (key.character == 0) {
      // a key without a character: ignored
    } else if (key.character == kCharEnter) {
      console.terminal.EndEntry();
      return text;
    } else if (key.character == kCharEsc) {
      console.terminal.EndEntry();
      return std::string();
    } else if (key.character < '0' || key.character > '9') {
      // not a digit: ignored
    } else if (static_cast<int>(text.size()) >= length) {
      Beep(console, kFullFieldHertz);
    } else {
      text += static_cast<char>(key.character);
      WriteText(console, text.substr(text.size() - 1));
    }
  }
}

void TimedWait(Console& console, int seconds) {
  long steps = static_cast<long>(seconds) * 10;
  if (steps < 1) return;
  ShowScreen(console);
  while (steps > 0) {
    const long first = Reading(console);
    // The pauses wait on the keyboard, so that a console that takes keys
    // only while a program waits for them takes this one; once a key is
    // there, they wait on the clock. The key is taken after the step.
    bool key_there = false;
    while (Reading(console) == first) {
      if (key_there) {
        console.clock.Pause(kReadingPause);
      } else {
        key_there = console.keyboard.WaitForKey(kReadingPause);
      }
    }
    --steps;
    if (PollKey(console)) steps = 0;
  }
}

void Beep(Console& console, int hertz) { PlayTone(console, hertz, kBeepTicks); }

void SoundAlarm(Console& console) {
  Beep(console, kAlarmHighHertz);
  Beep(console, kAlarmLowHertz);
}

}  // namespace rolstat
