#pragma once
// Finding MAKEWILD.DAT and CONFDESC.DAT: first in the current directory,
// then along PATH.

#include <optional>
#include <string>
#include <string_view>

#include "data/file_request.h"

namespace rolstat {

// The name to open the file under: the bare name when it is in the current
// directory (as a file or anything else), else a full name built from the
// PATH directory it was found in, such as C:\BBS\MAKEWILD.DAT; nothing when
// it is in neither or the full name does not name it. A PATH element that
// starts with "/" is a host directory: the full name is that element as
// written, a backslash and the bare name, so it keeps its own root whatever
// drive is mapped. Uses the shared request; shows nothing.
std::optional<std::string> LocateDataFile(FileAccess& access, std::string_view bare_name);

}  // namespace rolstat
