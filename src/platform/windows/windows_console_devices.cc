/*
 * Builds the console devices on the process's standard handles, with colour and console input
 * settled once, at construction.
 */
#include "platform/windows/windows_console_devices.h"

#include <windows.h>

#include "platform/windows/windows_environment.h"

namespace rolstat {
namespace {

// Colour unless NO_COLOR is set and not empty.
bool ColourWanted() {
  const std::optional<std::wstring> no_colour = ProcessVariable(L"NO_COLOR");
  return !no_colour || no_colour->empty();
}

bool InputIsConsole() {
  DWORD mode = 0;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // GetConsoleMode fails for a file or a pipe, which tells redirected input from a console.
  return input != nullptr && input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
}

}  // namespace

// The callback holds this object's address, so the object must not be copied or moved while the
// keyboard is in use.
WindowsConsoleDevices::WindowsConsoleDevices()
    : terminal(GetStdHandle(STD_OUTPUT_HANDLE), ColourWanted(), GetStdHandle(STD_ERROR_HANDLE),
               InputIsConsole()),
      keyboard(GetStdHandle(STD_INPUT_HANDLE), [this] { terminal.RedrawIfResized(); }) {}

}  // namespace rolstat
