#pragma once
// The console devices of a POSIX host, on standard input and output, wired
// together: a key wait cut short by a resize redraws the screen.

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
};

}  // namespace rolstat
