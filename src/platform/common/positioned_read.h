#pragma once
// Short deliveries of the host's positioned read continued: what every read
// of a data file is made of, on every host.

#include <cstddef>
#include <cstdint>

#include "platform/positioned_read.h"

namespace rolstat {

// Reads `count` bytes at `offset`, calling ReadAt again after every short
// delivery, until the count is complete or a call delivers nothing (the end
// of the file). `got` is the total. A failing call ends it with that call's
// code; `got` is then unspecified.
int ReadFully(PositionedRead& file, int64_t offset, uint8_t* buffer, size_t count, size_t& got);

}  // namespace rolstat
