#pragma once
// DOS-style names on this host. A name such as C:\BOARD\USERS\ALLUSERS.DAT
// becomes a host path: "\" and "/" both separate components; a drive prefix
// "X:" stands for the directory in ROLSTAT_DRIVE_X, or "/" when that is not
// set; and each component that does not exist exactly as written is matched
// case-blind against its directory's entries.

#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace rolstat {

// The current drive on this host is C.
inline constexpr int kCurrentDrive = 3;

std::string HostPathOf(std::string_view dos_name, const Environment& environment,
                       FileSystem& files);

}  // namespace rolstat
