/*
 * Takes the command line from the system and, after the run, gives HoldOwnWindow what it needs to
 * hold the window.
 */
#include "platform/windows/windows_host.h"

#include <windows.h>

#include "platform/common/standard_output.h"
#include "platform/windows/windows_window_hold.h"

namespace rolstat {

std::vector<std::string> WindowsHost::Arguments(int, char**) {
  return ArgumentsOfCommandLine(GetCommandLineW());
}

void WindowsHost::HoldWindow() {
  StandardOutput out;
  // False as soon as either the terminal or the keyboard is no console.
  const bool console_run = devices.terminal.console() && devices.keyboard.console();
  HoldOwnWindow(HostHoldFacts(console_run), devices.keyboard, out,
                [this] { devices.keyboard.ForgetTypedKeys(); });
}

}  // namespace rolstat
