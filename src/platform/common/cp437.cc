/*
 * Converts between code page 437 bytes and Unicode, with one table of UTF-8 glyphs as the source
 * of the rest. The UTF-16 table is worked out from it at compile time, so the two cannot drift
 * apart. Glyph lookups give a picture for the control codes, while the text conversions leave
 * 0-127 as ASCII, and the way back searches just the upper half of the UTF-16 table.
 */
#include "platform/common/cp437.h"

#include <array>

namespace rolstat {
namespace {

// clang-format off
constexpr std::array<std::string_view, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};
// clang-format on

// The one character a glyph's UTF-8 encodes (none is longer than three bytes).
constexpr char16_t Unit(std::string_view utf8) {
  // Without the cast a byte such as 0xC3 would be negative where char is signed, and would pass
  // for ASCII below.
  const auto lead = static_cast<uint8_t>(utf8[0]);
  if (lead < 0x80) return lead;
  const auto at = [&](size_t i) {
    return static_cast<char16_t>(static_cast<uint8_t>(utf8[i]) & 0x3f);
  };
  // Two bytes: é is C3 A9, so 3 << 6 | 0x29 gives 0xE9. With three, █ is E2 96 88 and gives
  // 0x2588.
  if (lead < 0xe0) return static_cast<char16_t>((lead & 0x1f) << 6 | at(1));
  return static_cast<char16_t>((lead & 0x0f) << 12 | at(1) << 6 | at(2));
}

constexpr std::array<char16_t, 256> kUnits = [] {
  std::array<char16_t, 256> units{};
  for (size_t code = 0; code < units.size(); ++code) units[code] = Unit(kGlyphs[code]);
  return units;
}();

// Code 1 stays U+0001 here, though Cp437GlyphUnit gives ☺ for it; Utf16ToCp437 counts on this
// split at 0x80.
constexpr char16_t NameUnit(uint8_t code) { return code < 0x80 ? code : kUnits[code]; }

}  // namespace

std::string_view Cp437Glyph(uint8_t code) { return kGlyphs[code]; }

char16_t Cp437GlyphUnit(uint8_t code) { return kUnits[code]; }

std::u16string Cp437ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (char c : text) units += NameUnit(static_cast<uint8_t>(c));
  return units;
}

std::string Utf16ToCp437(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) {
    char byte = '?';
    if (unit < 0x80) {
      byte = static_cast<char>(unit);
    } else {
      // The search starts at 0x80, so ☺ and ⌂, glyphs of codes below that, become '?'; a surrogate
      // pair becomes two of them.
      for (int code = 0x80; code < 0x100; ++code) {
        if (kUnits[code] == unit) byte = static_cast<char>(code);
      }
    }
    bytes += byte;
  }
  return bytes;
}

}  // namespace rolstat
