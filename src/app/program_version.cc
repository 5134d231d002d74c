/*
 * Gives the version text the build defines; compiling without it fails.
 */
#include "app/program_version.h"

#ifndef ROLSTAT_VERSION
#error "ROLSTAT_VERSION comes from the build (CMakeLists.txt)"
#endif

namespace rolstat {

std::string_view ProgramVersion() { return ROLSTAT_VERSION; }

}  // namespace rolstat
