#pragma once
// The console devices of a Windows host, on standard input and output, wired
// together: a change of the window's size while keys are awaited redraws the
// screen.

#include "platform/windows/windows_clock.h"
#include "platform/windows/windows_keyboard.h"
#include "platform/windows/windows_speaker.h"
#include "platform/windows/windows_terminal.h"

namespace rolstat {

struct WindowsConsoleDevices {
  WindowsConsoleDevices();

  WindowsTerminal terminal;
  WindowsKeyboard keyboard;
  WindowsSpeaker speaker;
  WindowsClock clock;
};

}  // namespace rolstat
