#pragma once
// The POSIX side's error numbering: host `errno` values as DOS error codes.

#include "platform/dos_error_code.h"

namespace rolstat {

// The code for a host `errno` value. One table holds the whole mapping; an
// errno it does not list is a general failure (287).
int DosErrorCode(int host_error);

}  // namespace rolstat
