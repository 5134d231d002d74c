/*
 * Builds a Wine run's variables as NAME=value strings, reading this process's own through one
 * lookup.
 */
#include "e2e/wine_environment.h"

#include <cstdlib>

namespace rolstat {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  // A std::string cannot be built from the null pointer getenv gives for an unset name.
  return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> WineEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment{
      "PATH=" + (Setting("PATH").empty() ? std::string("/usr/bin:/bin") : Setting("PATH")),
      "HOME=" + (Setting("HOME").empty() ? std::string("/") : Setting("HOME")),
      "WINEPREFIX=" + Setting("ROLSTAT_WINE_PREFIX"),
      "WINEDEBUG=-all",
      // No offer to install the .NET and HTML runtimes into a new prefix.
      "WINEDLLOVERRIDES=mscoree,mshtml=",
      "TERM=xterm-256color",
      "LC_ALL=C.UTF-8",
      "TZ=UTC",
  };
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

}  // namespace rolstat
