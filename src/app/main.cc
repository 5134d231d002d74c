// rolstat: a conference usage report for a bulletin-board system.

#include "app/run_sequence.h"
#include "run/run_state.h"
#include "platform/posix/posix_console_devices.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_report_output.h"

int main(int argc, char** argv) {
  using namespace rolstat;
  PosixConsoleDevices devices;
  PosixFileSystem files;
  PosixEnvironment environment;
  PosixReportOutput report;
  Platform platform{devices.terminal, devices.keyboard, devices.speaker, devices.clock,
                    files,            environment,      report};
  RunState state(platform);
  state.ArgumentText = ArgumentTextOf(argc, argv);
  return RunSequence(state);
}
