// A small program on the real console devices, for the end-to-end terminal
// test: the frame, a board name holding control codes, the prompt and the
// entry field, then the end as the run makes it.

#include <string>

#include "console/console.h"
#include "console/frame.h"
#include "console/keyboard_entry.h"
#include "platform/posix_console_devices.h"

int main() {
  using namespace rolstat;
  PosixConsoleDevices devices;
  Console console{devices.terminal, devices.keyboard, devices.speaker, devices.clock, {}, {}, 0};

  DrawFrame(console, {"Console driver", "Conference usage", "Terminal check"});
  SetColours(console, 15, 0);
  console.MessageLine = "Board\x1b[2J\x07Name";
  MoveCursor(console, 6, 1);
  ShowMessage(console);

  MoveCursor(console, 9, 20);
  WriteText(console, "Conference number: ");
  const std::string number = EntryField(console, 9, 39, 3);

  SetColours(console, 7, 0);
  console.MessageLine = "Entered: " + number;
  MoveCursor(console, 11, 1);
  ShowMessage(console);

  ApplyColours(console, 7, 0);
  MoveCursor(console, 24, 1);
  devices.terminal.Finish(console.screen);
  return 0;
}
