#pragma once
// A console on fakes, with helpers to read the grid back.

#include <string>

#include "console/console.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_keyboard.h"
#include "fakes/fake_speaker.h"
#include "fakes/fake_terminal.h"

namespace rolstat {

struct FakeConsole {
  FakeConsole() { keyboard.WaitOn(clock); }

  FakeTerminal terminal;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  FakeClock clock;
  Console console{terminal, keyboard, speaker, clock, {}, {}, 0};

  // The codes of columns first..last of `row`, as bytes.
  std::string Cells(int row, int first = 1, int last = kScreenColumns) const {
    std::string text;
    for (int c = first; c <= last; ++c) text += static_cast<char>(console.screen.At(row, c).code);
    return text;
  }
  const Cell& At(int row, int column) const { return console.screen.At(row, column); }
};

inline std::string Repeat(int count, uint8_t code) {
  return std::string(static_cast<size_t>(count), static_cast<char>(code));
}

}  // namespace rolstat
