// rolstat: a conference usage report for a bulletin-board system.

#include "app/help_and_version.h"
#include "app/run_sequence.h"
#include "run/run_state.h"
#include "platform/posix/posix_console_devices.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_report_output.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  using namespace rolstat;
  const std::string argument_text = ArgumentTextOf(argc, argv);
  // Before the console devices exist: they take over the terminal.
  StandardOutput standard_output;
  if (const std::optional<int> status = AnswerHelpOrVersion(argument_text, standard_output)) {
    return *status;
  }
  PosixConsoleDevices devices;
  PosixFileSystem files;
  PosixEnvironment environment;
  PosixReportOutput report;
  Platform platform{devices.terminal, devices.keyboard, devices.speaker, devices.clock,
                    files,            environment,      report};
  RunState state(platform);
  state.ArgumentText = argument_text;
  return RunSequence(state);
}
