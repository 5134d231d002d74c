#pragma once
// Everything a run takes from a POSIX host, built once by main.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix_console_devices.h"
#include "platform/posix/posix_dos_names.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_report_output.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_write_signals.h"

namespace rolstat {

struct PosixHost {
  // Switches start with "-" only: "/?" is a name like any other.
  static constexpr bool kSlashSwitches = false;
  // The command-line arguments, the program's name first, as they came.
  static std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
  }
  // Before anything is written: the signals' handling, in this one place.
  static void PrepareProcess() {
    IgnoreWriteSignals();
    InstallSignalHandlers();
  }
  // After the final screen: a terminal's window is the shell's, and stays.
  void HoldWindow() {}

  PosixConsoleDevices devices;
  PosixFileSystem files;
  PosixEnvironment environment;
  // The host has no drive letters: drives are directories of its one tree.
  PosixDosNames names{files, environment};
  PosixReportOutput report;
  Platform platform{devices.terminal,
                    devices.keyboard,
                    devices.speaker,
                    devices.clock,
                    files,
                    environment,
                    names,
                    report};
};

using Host = PosixHost;

}  // namespace rolstat
