#pragma once
// The Windows side's error numbering: Win32 error numbers as DOS error codes.

#include <cstdint>

#include "platform/dos_error_code.h"

namespace rolstat {

// The code for a Win32 error number (GetLastError). Numbers 1 to 88 are the
// DOS numbers themselves, so they give 256 + n, except the device faults
// that DOS would have failed in its device-error handler (a CRC error, a
// sector not found, a read fault, a general failure), which give 339 as on
// every host. One table maps the rest; a number it does not list is a
// general failure (287).
int DosErrorCode(uint32_t win32_error);

}  // namespace rolstat
