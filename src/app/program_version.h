#pragma once
// The program's version, set once in the build (the project's VERSION):
// the banner, --version and the packages all show it.

#include <string_view>

namespace rolstat {

std::string_view ProgramVersion();

}  // namespace rolstat
