#pragma once
// Code page 437 as Unicode text: every one of the 256 codes has a visible
// glyph (the control codes 1-31 and 127 included), so that no byte of the
// screen ever reaches a terminal as a control code.

#include <cstdint>
#include <string_view>

namespace rolstat {

// The UTF-8 form of the glyph for `code`. Code 0 is shown as a blank and
// code 255 as a no-break space.
std::string_view Cp437Glyph(uint8_t code);

}  // namespace rolstat
