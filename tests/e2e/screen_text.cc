/*
 * Composes rows as 32-bit characters, so that an index is a screen cell, then cuts them to width
 * and encodes them to UTF-8 last, so no cut splits a character. The checker decodes bytes back to
 * code points to validate them.
 */
#include "e2e/screen_text.h"

#include <cstddef>
#include <cstdint>

namespace rolstat {

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

bool IsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    // An extra of 0 means a stray continuation byte; the size test catches a sequence cut short.
    if (extra == 0 || lead > 0xf4 || i + extra >= bytes.size()) return false;
    uint32_t code = lead & (0x7f >> (extra + 1));
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = code << 6 | (next & 0x3f);
    }
    constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms decode below the least value for their length: c0 80 gives 0, under 0x80.
    if (code < kLeast[extra] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) return false;
    i += extra + 1;
  }
  return true;
}

std::string Inside(int column, const std::u32string& text, int columns) {
  std::u32string row = U"║" + std::u32string(77, U' ') + U"║ ";
  // Overwrites as many cells as the text has, so the right bar keeps its column.
  row.replace(static_cast<size_t>(column - 1), text.size(), text);
  return Utf8(row.substr(0, static_cast<size_t>(columns)));
}

std::string Rule(char32_t left, char32_t right, int columns) {
  std::u32string row = left + std::u32string(77, U'═') + right + U" ";
  return Utf8(row.substr(0, static_cast<size_t>(columns)));
}

std::string WithoutTrailingBlanks(std::string line) {
  // On an all-blank line npos + 1 wraps to 0, so everything is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace rolstat
