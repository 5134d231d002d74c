#pragma once
// The console devices of a POSIX host, on standard input and output, wired
// together: a resize, or a continue after Ctrl+Z, redraws the screen while a
// key is awaited too.

#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/posix_speaker.h"
#include "platform/posix/posix_terminal.h"

namespace rolstat {

struct PosixConsoleDevices {
  PosixConsoleDevices();

  PosixTerminal terminal;
  PosixKeyboard keyboard;
  PosixSpeaker speaker;
  PosixClock clock;

 private:
  // The terminal's options, looked at once.
  explicit PosixConsoleDevices(TerminalOptions options);
};

}  // namespace rolstat
