#include "platform/windows/windows_host.h"

#include <windows.h>

namespace rolstat {

std::vector<std::string> WindowsHost::Arguments(int, char**) {
  return ArgumentsOfCommandLine(GetCommandLineW());
}

}  // namespace rolstat
