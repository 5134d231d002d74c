#include "platform/common/key_decoder.h"

#include <algorithm>
#include <string_view>

namespace rolstat {
namespace {

// PC set-1 scan codes of the US layout for the ASCII characters 32-126.
// clang-format off
uint8_t PrintableScan(uint8_t c) {
  static constexpr std::string_view kRows[] = {
      "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static constexpr std::string_view kShifted[] = {
      "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static constexpr uint8_t kFirstScan[] = {2, 16, 30, 43};
  if (c == ' ') return 57;
  for (int row = 0; row < 4; ++row) {
    for (auto set : {kRows[row], kShifted[row]}) {
      const size_t at = set.find(static_cast<char>(c));
      if (at != std::string_view::npos) return static_cast<uint8_t>(kFirstScan[row] + at);
    }
  }
  return 0;
}

Key Character(uint8_t c) { return Key{c, PrintableScan(c)}; }
Key Scan(uint8_t scan) { return Key{0, scan}; }

// Keys of the ESC [ n ~ form, by n.
uint8_t TildeScan(int n) {
  switch (n) {
    case 1: case 7: return kScanHome;
    case 2: return kScanInsert;
    case 3: return kScanDelete;
    case 4: case 8: return kScanEnd;
    case 5: return kScanPageUp;
    case 6: return kScanPageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(kScanF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(kScanF1 + 5 + n - 17);
    case 23: return kScanF11;
    case 24: return kScanF12;
    default: return 0;
  }
}

// Keys named by the final byte.
uint8_t FinalScan(uint8_t final_byte) {
  switch (final_byte) {
    case 'A': return kScanUp;
    case 'B': return kScanDown;
    case 'C': return kScanRight;
    case 'D': return kScanLeft;
    case 'E': return kScanCentre;
    case 'H': return kScanHome;
    case 'F': return kScanEnd;
    case 'P': case 'Q': case 'R': case 'S':
      return static_cast<uint8_t>(kScanF1 + final_byte - 'P');
    case 'Z': return kScanTab;  // Shift+Tab
    default: return 0;
  }
}
// clang-format on

// The numeric parameters of a control sequence: how many were begun (held
// at 3), and the first two (0 when left empty, held at 9999 when larger).
struct Parameters {
  int count = 0;
  int value[2] = {0, 0};
  bool plain = true;  // digits and semicolons only
};

constexpr int kParameterLimit = 9999;
// The modifier parameters terminals send: 1 + a sum of bits.
constexpr int kModifierLimit = 256;

// xterm's modifier parameter, 1 + (1 Shift, 2 Alt, 4 Ctrl); further bits
// (Meta and the like) name modifiers the PC keyboard lacks. 0 and 1 are none.
KeyModifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

// ESC [ or ESC O, then parameter bytes, intermediate bytes and a final byte.
// A modified key carries the modifier as its second parameter (ESC [ 1 ; 5 D,
// ESC [ 3 ; 5 ~), or, for keys named by the final byte, in older forms as the
// only one (ESC [ 5 D, ESC O 5 D, ESC O 2 P).
DecodedKey ControlSequence(std::span<const uint8_t> bytes, bool settled) {
  const bool csi = bytes[1] == '[';
  size_t at = 2;
  // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
  if (csi && bytes.size() > 2 && bytes[2] == '[') {
    if (bytes.size() < 4) return settled ? DecodedKey{bytes.size(), {}} : DecodedKey{};
    const uint8_t f = bytes[3];
    return {4, f >= 'A' && f <= 'E' ? Scan(static_cast<uint8_t>(kScanF1 + f - 'A')) : Key{}};
  }
  Parameters parameters;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3f) {
    const uint8_t b = bytes[at];
    if (parameters.count == 0) parameters.count = 1;
    if (b >= '0' && b <= '9') {
      if (parameters.count <= 2) {
        int& value = parameters.value[parameters.count - 1];
        value = std::min(value * 10 + (b - '0'), kParameterLimit);
      }
    } else if (b == ';') {
      if (parameters.count <= 2) ++parameters.count;
    } else {
      parameters.plain = false;
    }
    ++at;
  }
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2f) {
    parameters.plain = false;
    ++at;
  }
  if (at == bytes.size()) return settled ? DecodedKey{at, {}} : DecodedKey{};
  const uint8_t final_byte = bytes[at];
  if (final_byte < 0x40 || final_byte > 0x7e) {
    // Broken off by a byte that cannot belong to it: take what came before.
    return {at, {}};
  }
  ++at;
  if (!parameters.plain) return {at, {}};
  uint8_t plain_scan = 0;
  int modifier = 1;
  if (final_byte == '~') {
    plain_scan = csi ? TildeScan(parameters.value[0]) : 0;
    if (parameters.count >= 2) modifier = parameters.value[1];
  } else {
    plain_scan = FinalScan(final_byte);
    if (parameters.count >= 1) modifier = parameters.value[parameters.count >= 2 ? 1 : 0];
  }
  if (modifier > kModifierLimit) return {at, {}};
  return {at, Scan(ModifiedScan(plain_scan, ModifiersOf(modifier)))};
}

// The length of a UTF-8 character from its lead byte; 1 for a stray byte.
size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  if (lead >= 0xe0) return lead <= 0xef ? 3 : 1;
  if (lead >= 0xc2) return 2;
  return 1;
}

}  // namespace

DecodedKey DecodeKey(std::span<const uint8_t> bytes, bool settled) {
  if (bytes.empty()) return {};
  const uint8_t b = bytes[0];
  if (b == kCharEsc) {
    if (bytes.size() == 1) return settled ? DecodedKey{1, kEscKey} : DecodedKey{};
    // Esc pressed twice: the first is a key of its own.
    if (bytes[1] == kCharEsc) return {1, kEscKey};
    if (bytes[1] == '[' || bytes[1] == 'O') return ControlSequence(bytes, settled);
    // Alt with a key: no character of its own.
    return {2, {}};
  }
  // Enter is CR from a terminal in raw mode, and LF where the line discipline
  // made one of it (typed ahead while the shell had the terminal) or from a
  // file or a here-string.
  if (b == '\r' || b == '\n') return {1, Key{kCharEnter, kScanEnter}};
  if (b == 127 || b == kCharBackspace) return {1, Key{kCharBackspace, kScanBackspace}};
  if (b == kCharTab) return {1, Key{kCharTab, kScanTab}};
  if (b >= 0x20 && b < 0x7f) return {1, Character(b)};
  if (b < 0x20) {
    // Ctrl with a letter: the letter's scan code.
    return {1, Key{b, PrintableScan(static_cast<uint8_t>(b | 0x60))}};
  }
  // A character beyond ASCII, taken whole.
  const size_t length = Utf8Length(b);
  size_t have = 1;
  while (have < length && have < bytes.size() && (bytes[have] & 0xc0) == 0x80) ++have;
  if (have < length && have == bytes.size() && !settled) return {};
  return {have, {}};
}

}  // namespace rolstat
