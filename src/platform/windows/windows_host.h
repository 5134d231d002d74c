#pragma once
// Everything a run takes from a Windows host, built once by main.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windows/windows_console_devices.h"
#include "platform/windows/windows_dos_names.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_report_output.h"

namespace rolstat {

struct WindowsHost {
  // Switches may start with "/", as the system's own programs' do: "/?" asks for the usage.
  static constexpr bool kSlashSwitches = true;
  // The command line's arguments, the program's name first, as DOS texts;
  // `argc` and `argv` are the C runtime's narrower view of the same.
  static std::vector<std::string> Arguments(int argc, char** argv);
  // Before anything is written; a failed write already ends in an error code here.
  static void PrepareProcess() {}
  // After the final screen: a console window of the program's own, opened
  // for a start from the desktop, waits for a key before it closes
  // (windows_window_hold.h).
  void HoldWindow();

  WindowsConsoleDevices devices;
  WindowsFileSystem files;
  WindowsEnvironment environment;
  WindowsDosNames names;
  WindowsReportOutput report;
  Platform platform{devices.terminal,
                    devices.keyboard,
                    devices.speaker,
                    devices.clock,
                    files,
                    environment,
                    names,
                    report};
};

using Host = WindowsHost;

}  // namespace rolstat
