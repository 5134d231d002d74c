// rolstat: a conference usage report for a bulletin-board system.

#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "run/run_state.h"
#ifdef _WIN32
#include "platform/windows/windows_host.h"
#else
#include "platform/posix/posix_host.h"
#endif

int main(int argc, char** argv) {
  using namespace rolstat;
  Host host;
  RunState state(host.platform);
  const std::vector<std::string> arguments = Host::Arguments(argc, argv);
  std::vector<const char*> texts;
  for (const std::string& argument : arguments) texts.push_back(argument.c_str());
  state.ArgumentText = ArgumentTextOf(static_cast<int>(texts.size()), texts.data());
  return RunSequence(state);
}
