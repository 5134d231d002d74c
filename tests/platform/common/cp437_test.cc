/*
 * Checks code page 437 in two readings: a byte as a screen glyph and a byte as a character of a
 * name. The two part ways at the control codes, where the glyph is a visible picture but a name
 * keeps the code itself. OneCodePoint turns a UTF-8 glyph into a number, which the glyph tests
 * compare with known values and with the UTF-16 form.
 */
#include "platform/common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace rolstat {
namespace {

// The single code point that `text` encodes, or -1 when it is not exactly one.
long OneCodePoint(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<uint8_t>(text[0]);
  // A continuation byte (0x80 to 0xbf) in first place gets length 0 and is refused below.
  const size_t length = lead < 0x80    ? 1
                        : lead >= 0xf0 ? 4
                        : lead >= 0xe0 ? 3
                        : lead >= 0xc0 ? 2
                                       : 0;
  if (length == 0 || text.size() != length) return -1;
  // The mask drops the length marker of the lead byte. For e2 95 94 the length is 3 and the mask
  // 0x0f, leaving 2; the loop then makes 0x95 and 0x2554, the corner of code 201.
  long point = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if ((b & 0xc0) != 0x80) return -1;
    point = point << 6 | (b & 0x3f);
  }
  return point;
}

TEST(Cp437Glyph, EveryCodeIsOneVisibleCharacter) {
  std::set<long> seen;
  for (int code = 0; code < 256; ++code) {
    const long point = OneCodePoint(Cp437Glyph(static_cast<uint8_t>(code)));
    // This also catches the -1 of a malformed glyph, and stops before it gets into the set.
    ASSERT_GE(point, 0x20) << "code " << code;
    EXPECT_FALSE(point == 0x7f || (point >= 0x80 && point < 0xa0)) << "code " << code;
    seen.insert(point);
  }
  // Only code 0 shares its glyph (a blank) with code 32.
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Glyph, ShowsTheGlyphsTheScreenUses) {
  const std::pair<int, long> cases[] = {{201, 0x2554}, {205, 0x2550}, {187, 0x2557}, {186, 0x2551},
                                        {200, 0x255a}, {188, 0x255d}, {204, 0x2560}, {185, 0x2563},
                                        {249, 0x2219}, {7, 0x2022},   {27, 0x2190},  {127, 0x2302},
                                        {0, ' '},      {'A', 'A'},    {128, 0xc7},   {255, 0xa0}};
  for (const auto& [code, point] : cases) {
    EXPECT_EQ(OneCodePoint(Cp437Glyph(static_cast<uint8_t>(code))), point) << "code " << code;
  }
}

TEST(Cp437GlyphUnit, IsTheGlyphAsOneUtf16Unit) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(static_cast<long>(Cp437GlyphUnit(static_cast<uint8_t>(code))),
              OneCodePoint(Cp437Glyph(static_cast<uint8_t>(code))))
        << "code " << code;
  }
}

TEST(Cp437Names, EveryByteGoesToUnicodeAndBack) {
  std::string all;
  // Starts at 1, so the zero byte is not part of the round trip.
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  const std::u16string units = Cp437ToUtf16(all);
  ASSERT_EQ(units.size(), all.size());
  EXPECT_EQ(Utf16ToCp437(units), all);
  // ASCII stays itself, control codes too; above it the code page's own.
  EXPECT_EQ(Cp437ToUtf16("\x01"
                         "A\x7f"),
            u"\u0001A\u007f");
  EXPECT_EQ(Cp437ToUtf16("CAF\x82.DAT"), u"CAF\u00e9.DAT");
  EXPECT_EQ(Cp437ToUtf16("\xc9\xff"), u"\u2554\u00a0");
}

TEST(Cp437Names, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToCp437(u"Z\u00fcrich"), "Z\x81rich");
  // The literal is split because d is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(Utf16ToCp437(u"\u0141\u00f3d\u017a"),
            "?\xa2"
            "d?");                                     // Polish letters
  EXPECT_EQ(Utf16ToCp437(u"\u263a"), "?");             // the glyph of code 1 is no name character
  // Replacement goes by UTF-16 unit, so a surrogate pair gives two question marks.
  const char16_t outside_bmp[] = {0xd83d, 0xde00, 0};  // one character, two units
  EXPECT_EQ(Utf16ToCp437(outside_bmp), "??");
}

}  // namespace
}  // namespace rolstat
