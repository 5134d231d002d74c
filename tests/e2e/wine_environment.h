#pragma once
// What the end-to-end tests of rolstat.exe give a run under Wine, from the
// settings ctest passes them (ROLSTAT_WINE_PREFIX and the like).

#include <string>
#include <vector>

namespace rolstat {

// The environment variable `name`, or "" where it is unset.
std::string Setting(const char* name);

// The environment of a Wine run: the search path and home, Wine's own
// settings for the prefix the tests use, a UTF-8 terminal, UTC, and the
// caller's `extra` variables. Nothing else of this process's environment
// reaches the program.
std::vector<std::string> WineEnvironment(const std::vector<std::string>& extra = {});

}  // namespace rolstat
