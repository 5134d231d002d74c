#pragma once
// Code page 437 as Unicode text: every one of the 256 codes has a visible
// glyph (the control codes 1-31 and 127 included), so that no byte of the
// screen ever reaches a terminal as a control code.

#include <cstdint>
#include <string>
#include <string_view>

namespace rolstat {

// The UTF-8 form of the glyph for `code`. Code 0 is shown as a blank and
// code 255 as a no-break space.
std::string_view Cp437Glyph(uint8_t code);

// The same glyph as one UTF-16 code unit (every glyph lies in the Basic
// Multilingual Plane), for consoles that take UTF-16.
char16_t Cp437GlyphUnit(uint8_t code);

// Code page 437 text as UTF-16, the way names carry it to a host that
// takes Unicode names: 0-127 are ASCII (control codes included), 128-255
// the characters of the code page.
std::u16string Cp437ToUtf16(std::string_view text);

// UTF-16 text as code page 437 bytes, the inverse of Cp437ToUtf16; a
// character the code page lacks becomes '?', which no DOS name can hold, so
// that it never stands for another character.
std::string Utf16ToCp437(std::u16string_view text);

}  // namespace rolstat
