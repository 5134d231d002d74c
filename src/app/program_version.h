#pragma once
// The program's release, set once in the build (ROLSTAT_RELEASE, such as
// "0.50 beta"): the banner, --version and the packages all say it so.

#include <string_view>

namespace rolstat {

std::string_view ProgramVersion();

}  // namespace rolstat
