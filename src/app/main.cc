// rolstat: a conference usage report for a bulletin-board system.

#include <optional>
#include <string>
#include <vector>

#include "app/help_and_version.h"
#include "app/run_sequence.h"
#include "run/run_state.h"
#include "platform/common/standard_output.h"
#ifdef _WIN32
#include "platform/windows/windows_host.h"
#else
#include "platform/posix/posix_host.h"
#endif

int main(int argc, char** argv) {
  using namespace rolstat;
  Host::PrepareProcess();
  const std::vector<std::string> arguments = Host::Arguments(argc, argv);
  std::vector<const char*> texts;
  for (const std::string& argument : arguments) texts.push_back(argument.c_str());
  const std::string argument_text = ArgumentTextOf(static_cast<int>(texts.size()), texts.data());
  // Before the host's devices exist: they take over the console.
  StandardOutput standard_output;
  if (const std::optional<int> status = AnswerHelpOrVersion(argument_text, standard_output, Host::kSlashSwitches)) {
    return *status;
  }
  Host host;
  RunState state(host.platform);
  state.argument_text = argument_text;
  const int status = RunSequence(state);
  host.HoldWindow();
  return status;
}
