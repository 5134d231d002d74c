/*
 * Checks how fields are decoded from the bytes of a fixed-size record. A buffer is first filled
 * with blanks and then partly overwritten, as a short read leaves it, and the decoders take text,
 * words, longs and bytes from an offset. A field that does not fit raises a Failure, except that
 * text needs just its length byte inside the record and is cut at the end. A buffer can also be a
 * view of bytes held elsewhere, and it takes its own copy when written to.
 */
#include "data/record_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "errors/failure.h"

namespace rolstat {
namespace {

// A freshly filled buffer with `bytes` written from `offset`, as a short read
// would leave it.
RecordBuffer BufferWith(size_t size, size_t offset, const std::string& bytes) {
  RecordBuffer buffer;
  // The fill has to come first, since it would wipe the bytes written below. The offset and the
  // bytes together must fit in `size`.
  FillRecordBuffer(buffer, size);
  for (size_t i = 0; i < bytes.size(); ++i) buffer.at(offset + i) = static_cast<uint8_t>(bytes[i]);
  return buffer;
}

// The failure number a decode throws, or -1 when it does not throw.
int FailureOf(const std::function<void()>& decode) {
  // Only a Failure is turned into a number; another kind of exception passes through and fails the
  // test.
  try {
    decode();
  } catch (const Failure& failure) {
    return failure.number;
  }
  return -1;
}

TEST(FillRecordBuffer, MakesExactlyThatManyBlanks) {
  // The buffer starts longer and full of zeros, so the fill has to both shorten it and replace
  // what it held.
  RecordBuffer buffer(40, 0x00);
  FillRecordBuffer(buffer, 16);
  EXPECT_EQ(buffer, RecordBuffer(16, 0x20));
  FillRecordBuffer(buffer, 0);
  EXPECT_TRUE(buffer.empty());
}

struct TextCase {
  const char* name;
  std::string stored;  // length byte then text bytes, at offset 2 of a 40-byte buffer
  size_t maximum;
  std::string text;
  uint8_t length;
};

TEST(DecodeText, LengthByteDecidesTheText) {
  const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // The length byte is reported as stored even when the text is refused: 26 against a maximum of
  // 25 gives an empty text and length 26. A blank length byte reads as 32, which is too long for a
  // maximum of 30 but within 60, where it yields 32 of the blanks that follow.
  const TextCase cases[] = {
      {"length zero", std::string(1, '\0') + "JUNK", 25, "", 0},
      {"length at maximum", "\x19" + name25, 25, name25, 25},
      {"length above maximum", "\x1A" + name25 + "Z", 25, "", 26},
      {"trailing spaces kept",
       "\x05"
       "AB   ",
       25, "AB   ", 5},
      {"zero byte kept",
       std::string("\x03"
                   "A\0B",
                   4),
       25, std::string("A\0B", 3), 3},
      {"high bytes unconverted", "\x02\xB0\xDB", 25, "\xB0\xDB", 2},
      {"blank length byte, maximum 30", "", 30, "", 32},
      {"blank length byte, maximum 60", "", 60, std::string(32, ' '), 32},
  };
  for (const TextCase& c : cases) {
    const RecordBuffer buffer = BufferWith(40, 2, c.stored);
    const DecodedText decoded = DecodeText(buffer, 2, c.maximum);
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.length, c.length) << c.name;
  }
}

TEST(DecodeText, TextRunningPastTheEndIsCutWithoutFailure) {
  // The length byte at offset 4 asks for ten bytes, but only offsets 5 to 7 are left. The length
  // stays 10, so comparing it with the text's size reveals the cut.
  const RecordBuffer three_left = BufferWith(8, 4,
                                             "\x0A"
                                             "XYZ");
  const DecodedText cut = DecodeText(three_left, 4, 25);
  EXPECT_EQ(cut.text, "XYZ");
  EXPECT_EQ(cut.length, 10);

  // Here the length byte is the last byte of the record, which is still inside it, so the text is
  // empty and nothing is thrown.
  const RecordBuffer none_left = BufferWith(8, 7, "\x05");
  const DecodedText empty = DecodeText(none_left, 7, 25);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.length, 5);
}

TEST(DecodeText, NameFillsAThirtyByteUserRecordExactly) {
  const std::string name25 = "JOHN Q PUBLIC            ";
  // One length byte at offset 4 and 25 of text end exactly at 30. A word at 29 would need a byte
  // at 30 and fails.
  const RecordBuffer record = BufferWith(30, 4, "\x19" + name25);
  const DecodedText name = DecodeText(record, 4, 25);
  EXPECT_EQ(name.text, name25);
  EXPECT_EQ(name.length, 25);
  EXPECT_EQ(FailureOf([&] { DecodeWord(record, 29); }), kFieldOutsideRecord);
}

struct NumberCase {
  std::string bytes;
  int32_t value;
};

TEST(DecodeWord, UnsignedLittleEndian) {
  // The low byte comes first: 68 80 is 0x8068, or 32872, which would be negative if read as
  // signed. Two blanks give 0x2020, or 8224.
  const NumberCase cases[] = {
      {std::string("\x00\x00", 2), 0},
      {std::string("\x01\x00", 2), 1},
      {std::string("\x00\x01", 2), 256},
      {"\x68\x80", 32872},
      {"\xFF\xFF", 65535},
      {"", 8224},  // bytes a short read left blank
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(DecodeWord(BufferWith(6, 3, c.bytes), 3), c.value) << c.value;
  }
}

TEST(DecodeLong, SignedLittleEndian) {
  // The last byte holds the sign, so 00 00 00 80 is the smallest value and FF FF FF 7F the
  // largest. Offset 1 also shows that a long need not be aligned.
  const NumberCase cases[] = {
      {std::string("\x00\x00\x00\x00", 4), 0},
      {"\x01\x02\x03\x04", 0x04030201},
      {"\xFF\xFF\xFF\xFF", -1},
      {"\xFF\xFF\xFF\x7F", std::numeric_limits<int32_t>::max()},
      {std::string("\x00\x00\x00\x80", 4), std::numeric_limits<int32_t>::min()},
      {"", 0x20202020},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(DecodeLong(BufferWith(8, 1, c.bytes), 1), c.value) << c.value;
  }
}

TEST(DecodeByte, WholeByteUnsigned) {
  EXPECT_EQ(DecodeByte(BufferWith(3, 2, "\xFF"), 2), 255);
  EXPECT_EQ(DecodeByte(BufferWith(3, 2, std::string(1, '\0')), 2), 0);
  EXPECT_EQ(DecodeByte(BufferWith(3, 0, ""), 2), 0x20);
}

TEST(RecordBuffer, AViewEndsWhereItsRecordEnds) {
  // The host's bytes go on past the record, as a window's do.
  const std::string host = "0123456789ABCDEF";
  RecordBuffer record;
  // The view covers offsets 4 to 11 of `host`, which has to outlive it. A word at 7 would find a
  // 'C' next in the host's bytes, but it is refused because the record ends at 8.
  record.View(reinterpret_cast<const uint8_t*>(host.data()) + 4, 8);  // "456789AB"
  EXPECT_EQ(DecodeWord(record, 6), 'A' | 'B' << 8);
  EXPECT_EQ(DecodeByte(record, 7), 'B');
  EXPECT_EQ(FailureOf([&] { DecodeWord(record, 7); }), kFieldOutsideRecord);
  EXPECT_EQ(FailureOf([&] { DecodeLong(record, 5); }), kFieldOutsideRecord);
  EXPECT_EQ(FailureOf([&] { DecodeByte(record, 8); }), kFieldOutsideRecord);
  EXPECT_EQ(FailureOf([&] { DecodeText(record, 8, 60); }), kFieldOutsideRecord);
  // '8' as a length runs past the end: the text is cut at the record's.
  EXPECT_EQ(DecodeText(record, 4, 60).text, "9AB");
}

struct Decoder {
  const char* name;
  // The fewest bytes that must lie inside the record; for text that is the length byte alone.
  size_t width;
  std::function<void(const RecordBuffer&, size_t)> decode;
};

TEST(RecordBuffer, FieldMustLieWhollyInsideTheBuffer) {
  const Decoder decoders[] = {
      {"text", 1, [](const RecordBuffer& b, size_t o) { DecodeText(b, o, 60); }},
      {"word", 2, [](const RecordBuffer& b, size_t o) { DecodeWord(b, o); }},
      {"long", 4, [](const RecordBuffer& b, size_t o) { DecodeLong(b, o); }},
      {"byte", 1, [](const RecordBuffer& b, size_t o) { DecodeByte(b, o); }},
  };
  constexpr size_t kSize = 12;
  RecordBuffer buffer;
  FillRecordBuffer(buffer, kSize);
  const RecordBuffer empty;
  for (const Decoder& d : decoders) {
    // The last offset that still fits: for a long in 12 bytes it is 8, and 9 is refused.
    const size_t last = kSize - d.width;
    EXPECT_EQ(FailureOf([&] { d.decode(buffer, last); }), -1) << d.name;
    EXPECT_EQ(FailureOf([&] { d.decode(buffer, last + 1); }), kFieldOutsideRecord) << d.name;
    EXPECT_EQ(FailureOf([&] { d.decode(buffer, kSize); }), kFieldOutsideRecord) << d.name;
    // Adding the width to the largest offset wraps around to a small number (for a word, to 1), so
    // a bounds check that simply adds the two would let this through.
    EXPECT_EQ(FailureOf([&] { d.decode(buffer, std::numeric_limits<size_t>::max()); }),
              kFieldOutsideRecord)
        << d.name;
    EXPECT_EQ(FailureOf([&] { d.decode(empty, 0); }), kFieldOutsideRecord) << d.name;
  }
}

TEST(RecordView, WritingTakesTheBytesOverAndLeavesTheHostsAlone) {
  uint8_t host[] = {'a', 'b', 'c'};
  RecordBuffer buffer(5, 'x');
  // The view replaces the five bytes the buffer held, so its size becomes 3.
  buffer.View(host, sizeof host);
  EXPECT_EQ(buffer.size(), 3u);
  // A copy of a view holds its own bytes, so it keeps "abc" when the buffer is written to below.
  const RecordBuffer copy = buffer;
  EXPECT_FALSE(copy.Viewing());
  // The first write makes the buffer take over the bytes it was viewing, so neither this nor the
  // blanking from index 2 reaches `host`.
  buffer[1] = 'B';
  BlankFrom(buffer, 2);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "aB ");
  EXPECT_EQ(std::string(host, host + 3), "abc");
  EXPECT_EQ(std::string(copy.begin(), copy.end()), "abc");
}

}  // namespace
}  // namespace rolstat
