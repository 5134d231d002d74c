/*
 * Finds the scan code of a key held with modifiers. F1 to F10 are worked out by adding the key's
 * offset to the start of a run, the other keys come from a table searched by plain code, and both
 * ways leave the choice among the four codes to Pick.
 */
#include "platform/common/modified_keys.h"

namespace rolstat {
namespace {

struct ModifiedCodes {
  uint8_t plain;
  uint8_t shift;
  uint8_t ctrl;
  uint8_t alt;
};

// Where Shift has no code of its own the plain one is repeated, so Pick needs no special case.
constexpr ModifiedCodes kModifiedKeys[] = {
    // plain, Shift, Ctrl, Alt
    {kScanHome, kScanHome, 119, 151},
    {kScanUp, kScanUp, 141, 152},
    {kScanPageUp, kScanPageUp, 132, 153},
    {kScanLeft, kScanLeft, 115, 155},
    {kScanRight, kScanRight, 116, 157},
    {kScanEnd, kScanEnd, 117, 159},
    {kScanDown, kScanDown, 145, 160},
    {kScanPageDown, kScanPageDown, 118, 161},
    {kScanInsert, kScanInsert, 146, 162},
    {kScanDelete, kScanDelete, 147, 163},
    {kScanF11, 135, 137, 139},
    {kScanF12, 136, 138, 140},
};

// F1 to F10: each modifier gives its own run of ten codes.
constexpr uint8_t kFunctionKeys = 10;
constexpr uint8_t kShiftF1 = 84;
constexpr uint8_t kCtrlF1 = 94;
constexpr uint8_t kAltF1 = 104;

uint8_t Pick(const ModifiedCodes& codes, KeyModifiers held) {
  if (held.alt) return codes.alt;
  if (held.ctrl) return codes.ctrl;
  if (held.shift) return codes.shift;
  return codes.plain;
}

}  // namespace

uint8_t ModifiedScan(uint8_t plain_scan, KeyModifiers held) {
  if (plain_scan >= kScanF1 && plain_scan < kScanF1 + kFunctionKeys) {
    // Ctrl+F3: n is 2, so the code is 94 + 2 = 96.
    const uint8_t n = static_cast<uint8_t>(plain_scan - kScanF1);
    return Pick({plain_scan, static_cast<uint8_t>(kShiftF1 + n), static_cast<uint8_t>(kCtrlF1 + n),
                 static_cast<uint8_t>(kAltF1 + n)},
                held);
  }
  for (const ModifiedCodes& codes : kModifiedKeys) {
    if (codes.plain == plain_scan) return Pick(codes, held);
  }
  return plain_scan;
}

}  // namespace rolstat
