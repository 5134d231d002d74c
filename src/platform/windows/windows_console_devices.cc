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

}  // namespace

WindowsConsoleDevices::WindowsConsoleDevices()
    : terminal(GetStdHandle(STD_OUTPUT_HANDLE), ColourWanted()),
      keyboard(GetStdHandle(STD_INPUT_HANDLE), [this] { terminal.RedrawIfResized(); }) {}

}  // namespace rolstat
