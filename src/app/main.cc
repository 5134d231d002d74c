// rolstat: a conference usage report for a bulletin-board system.

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/help_and_version.h"
#include "app/host.h"
#include "app/run_sequence.h"
#include "errors/run_end.h"
#include "platform/common/standard_output.h"
#include "run/run_state.h"

namespace rolstat {
namespace {

int Run(int argc, char** argv) {
  const std::string argument_text = ArgumentTextOf(Host::Arguments(argc, argv));
  // Before the host's devices exist: they take over the console.
  StandardOutput standard_output;
  if (const std::optional<int> status =
          AnswerHelpOrVersion(argument_text, standard_output, Host::kSlashSwitches)) {
    return *status;
  }
  Host host;
  RunState state(host.platform);
  state.argument_text = argument_text;
  const int status = RunSequence(state);
  host.HoldWindow();
  return status;
}

// The line of a run that could not end on its own screen. By now the host's
// devices have given the terminal back; nothing here allocates.
int Broken(const char* what, const char* detail = nullptr) {
  std::fputs("rolstat: ", stderr);
  std::fputs(what, stderr);
  if (detail != nullptr && *detail != '\0') {
    std::fputs(": ", stderr);
    std::fputs(detail, stderr);
  }
  std::fputs("\n", stderr);
  return kExitBroken;
}

}  // namespace
}  // namespace rolstat

int main(int argc, char** argv) {
  using namespace rolstat;
  Host::PrepareProcess();
  // Caught here, outside the host's scope, so that its devices are unwound
  // (the terminal given back) before anything is said.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Broken("not enough memory to go on");
  } catch (const std::exception& error) {
    return Broken("stopped by an internal error", error.what());
  } catch (...) {
    return Broken("stopped by an internal error");
  }
}
