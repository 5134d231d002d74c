#pragma once
// Readable filler for message text blocks. Real message text begins with
// printable characters, so the first word of a text block is never 0 and the
// block is never taken for a message header.

#include <cstddef>
#include <cstdint>

namespace rolstat::board {

// Fills `size` bytes with lines of prose (CR LF line ends); `seed` chooses
// where in the prose the block starts. The first byte is always a letter.
void FillMessageText(uint64_t seed, uint8_t* bytes, size_t size);

}  // namespace rolstat::board
