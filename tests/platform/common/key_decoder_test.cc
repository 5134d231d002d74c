/*
 * Checks how terminal input bytes become PC keys, each a character and a scan code. DecodeKey
 * takes the bytes at hand and a flag saying whether input has paused, and returns one key with the
 * number of bytes it used, 0 meaning that more are needed. DecodeAll calls it along a whole
 * string, and the table of cases runs through that; the last tests call it directly on unfinished
 * and empty input.
 */
#include "platform/common/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rolstat {
namespace {

// Decodes all of `bytes` as input that has come in whole and then paused.
std::vector<Key> DecodeAll(const std::string& bytes) {
  std::vector<Key> keys;
  size_t at = 0;
  while (at < bytes.size()) {
    const auto rest =
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()) + at, bytes.size() - at);
    // The first try treats the bytes as possibly unfinished. When it uses none, the second takes
    // them as all there is, which is how a lone ESC becomes the Esc key and not the start of a
    // sequence.
    DecodedKey decoded = DecodeKey(rest, false);
    if (decoded.used == 0) decoded = DecodeKey(rest, true);
    // Without this a decoder that uses nothing would loop forever, and one that uses too much
    // would put the next span past the end of the string.
    if (decoded.used == 0 || decoded.used > rest.size()) {
      ADD_FAILURE() << "no progress at byte " << at;
      break;
    }
    keys.push_back(decoded.key);
    at += decoded.used;
  }
  return keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// GoogleTest finds this by its name and prints the case's name in place of its contents.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, DecodesWholeKeys) {
  const KeyCase& param = GetParam();
  const std::vector<Key> keys = DecodeAll(param.bytes);
  // The sizes must agree before the loop, which indexes both lists.
  ASSERT_EQ(keys.size(), param.keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].character, param.keys[i].character) << "key " << i;
    EXPECT_EQ(keys[i].scan, param.keys[i].scan) << "key " << i;
  }
}

// It still takes a place in the list, so a case shows both that the sequence was consumed and
// where the next key begins.
const Key kNone{};  // a sequence that names no known key
// Keys such as arrows and function keys have a scan code but no character.
Key Scan(uint8_t scan) { return Key{0, scan}; }

// xterm's modifier parameter less 1 is a set of bits: 1 Shift, 2 Alt, 4 Ctrl. In ESC [1;7D the 7
// gives 6, Alt and Ctrl, and Alt wins: 155. The 13 gives 12, whose bit 8 has no PC key, so Ctrl is
// left: 115. A sequence that names no key must be consumed to its final byte, or its digits would
// be typed into the field. A control byte inside one ends it and stays a key of its own, as the
// Enter after ESC [1 does.
INSTANTIATE_TEST_SUITE_P(
    Bytes, KeyDecoderTest,
    // clang-format off
    ::testing::Values(
        KeyCase{"Digits", "1234567890",
                {{'1', 2}, {'2', 3}, {'3', 4}, {'4', 5}, {'5', 6},
                 {'6', 7}, {'7', 8}, {'8', 9}, {'9', 10}, {'0', 11}}},
        KeyCase{"Printables", "aZ .", {{'a', 30}, {'Z', 44}, {' ', 57}, {'.', 52}}},
        KeyCase{"EnterAsCrOrLf", "\r\n", {{13, 28}, {13, 28}}},
        KeyCase{"BackspaceAsDelOrBs", "\x7f\x08", {{8, 14}, {8, 14}}},
        KeyCase{"Tab", "\t", {{9, 15}}},
        KeyCase{"CtrlLetter", "\x01", {{1, 30}}},
        KeyCase{"LoneEsc", "\x1b", {{27, 1}}},
        KeyCase{"EscTwice", "\x1b\x1b", {{27, 1}, {27, 1}}},
        KeyCase{"CsiArrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
                {Scan(72), Scan(80), Scan(77), Scan(75)}},
        KeyCase{"Ss3Arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {Scan(72), Scan(80), Scan(77), Scan(75)}},
        KeyCase{"HomeEndForms", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
                {Scan(71), Scan(79), Scan(71), Scan(79), Scan(71), Scan(79), Scan(71), Scan(79)}},
        KeyCase{"EditingKeys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                {Scan(82), Scan(83), Scan(73), Scan(81)}},
        // xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, sums for several.
        KeyCase{"CtrlArrowsHomeEnd", "\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D\x1b[1;5H\x1b[1;5F",
                {Scan(141), Scan(145), Scan(116), Scan(115), Scan(119), Scan(117)}},
        KeyCase{"AltArrowsHomeEnd", "\x1b[1;3A\x1b[1;3B\x1b[1;3C\x1b[1;3D\x1b[1;3H\x1b[1;3F",
                {Scan(152), Scan(160), Scan(157), Scan(155), Scan(151), Scan(159)}},
        KeyCase{"CtrlAndAltEditingKeys",
                "\x1b[2;5~\x1b[3;5~\x1b[5;5~\x1b[6;5~\x1b[2;3~\x1b[3;3~\x1b[5;3~\x1b[6;3~",
                {Scan(146), Scan(147), Scan(132), Scan(118),
                 Scan(162), Scan(163), Scan(153), Scan(161)}},
        KeyCase{"ShiftKeepsThePlainCode",
                "\x1b[1;2D\x1b[1;2C\x1b[1;2A\x1b[1;2B\x1b[1;2H"
                "\x1b[1;2F\x1b[2;2~\x1b[3;2~\x1b[5;2~\x1b[6;2~",
                {Scan(75), Scan(77), Scan(72), Scan(80), Scan(71),
                 Scan(79), Scan(82), Scan(83), Scan(73), Scan(81)}},
        KeyCase{"ModifiedFunctionKeys",
                "\x1b[1;2P\x1b[1;5Q\x1b[1;3S\x1b[15;2~\x1b[21;5~"
                "\x1b[17;3~\x1b[23;2~\x1b[24;5~\x1b[24;3~",
                {Scan(84), Scan(95), Scan(107), Scan(88), Scan(103),
                 Scan(109), Scan(135), Scan(138), Scan(140)}},
        KeyCase{"AltWinsOverCtrlCtrlOverShift",
                "\x1b[1;7D\x1b[1;6D\x1b[1;4D\x1b[1;8D\x1b[3;6~\x1b[1;6P",
                {Scan(155), Scan(115), Scan(155), Scan(155), Scan(147), Scan(94)}},
        KeyCase{"OlderFormsWithTheModifierAlone", "\x1b[5D\x1bO5D\x1bO3A\x1bO2P\x1bO1;5R",
                {Scan(115), Scan(115), Scan(152), Scan(84), Scan(96)}},
        KeyCase{"NoModifierParameter", "\x1b[1;1D\x1b[1D\x1b[3;1~\x1b[1;D",
                {Scan(75), Scan(75), Scan(83), Scan(75)}},
        KeyCase{"ModifiersThePcLacksAreLeftOut", "\x1b[1;9D\x1b[1;13D\x1b[1;5E\x1b[1;5Z",
                {Scan(75), Scan(115), Scan(76), Scan(15)}},
        KeyCase{"ImplausibleModifierNamesNoKey", "\x1b[1;999D\x1b[3;300~5",
                {kNone, kNone, {'5', 6}}},
        KeyCase{"FunctionKeys1To4", "\x1bOP\x1bOQ\x1bOR\x1bOS",
                {Scan(59), Scan(60), Scan(61), Scan(62)}},
        KeyCase{"FunctionKeysTilde",
                "\x1b[11~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                {Scan(59), Scan(63), Scan(64), Scan(65), Scan(66), Scan(67), Scan(68), Scan(133),
                 Scan(134)}},
        KeyCase{"LinuxConsoleFunctionKeys", "\x1b[[A\x1b[[E", {Scan(59), Scan(63)}},
        KeyCase{"InsertTypesNothing", "1\x1b[2~2", {{'1', 2}, Scan(82), {'2', 3}}},
        KeyCase{"UnknownSequencesSwallowedWhole", "\x1b[99~5\x1b[<0;12;5M6\x1b[?1;2c7",
                {kNone, {'5', 6}, kNone, {'6', 7}, kNone, {'7', 8}}},
        KeyCase{"AltKeyHasNoCharacter", "\x1b" "5\x1b" "x", {kNone, kNone}},
        KeyCase{"CutOffSequenceAtEnd", "\x1b[1;5", {kNone}},
        KeyCase{"SequenceBrokenByControl", "\x1b[1\r", {kNone, {13, 28}}},
        KeyCase{"NonAsciiCharacterTakenWhole", "\xc3\xa9" "3\xe2\x82\xac",
                {kNone, {'3', 4}, kNone}}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

// Input can arrive in pieces, so a sequence cut anywhere must wait. The last case is the same for
// UTF-8: two bytes of a three-byte character.
TEST(KeyDecoder, WaitsForTheRestOfAStartedSequence) {
  for (const std::string partial :
       {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x82"}) {
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(partial.data()), partial.size());
    // Using 0 bytes leaves them with the caller, who can ask again with more. The message drops
    // the first byte, mostly an ESC.
    EXPECT_EQ(DecodeKey(bytes, false).used, 0u) << partial.substr(1);
    // After a pause the whole remainder goes as one key, so that no part of it is later read as
    // typed characters.
    EXPECT_EQ(DecodeKey(bytes, true).used, partial.size()) << partial.substr(1);
  }
}

// Even with the pause flag set, 0 bytes used is the answer for empty input, so a caller must not
// loop until something is used.
TEST(KeyDecoder, NoBytesGiveNoKey) { EXPECT_EQ(DecodeKey({}, true).used, 0u); }

}  // namespace
}  // namespace rolstat
