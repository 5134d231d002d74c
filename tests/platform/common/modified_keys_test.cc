/*
 * Checks the scan code a key gives with Shift, Ctrl or Alt held. A table lists the plain code of a
 * key and its three variants, and one test body tries all eight combinations of modifiers on each
 * row. With several held, Alt decides before Ctrl and Ctrl before Shift.
 */
#include "platform/common/modified_keys.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rolstat {
namespace {

// One key and its codes with Shift, Ctrl and Alt held alone.
struct CodesCase {
  // Also names the test, so it must be unique and made of letters and digits.
  const char* name;
  uint8_t plain;
  uint8_t shift;
  uint8_t ctrl;
  uint8_t alt;
};

void PrintTo(const CodesCase& c, std::ostream* out) { *out << c.name; }

class ModifiedScanTest : public ::testing::TestWithParam<CodesCase> {};

constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};

TEST_P(ModifiedScanTest, GivesThePcCodeAltBeforeCtrlBeforeShift) {
  const CodesCase& c = GetParam();
  // With no modifier the code must come back unchanged, even for keys the function does not know.
  EXPECT_EQ(ModifiedScan(c.plain, {}), c.plain);
  EXPECT_EQ(ModifiedScan(c.plain, kShift), c.shift);
  EXPECT_EQ(ModifiedScan(c.plain, kCtrl), c.ctrl);
  EXPECT_EQ(ModifiedScan(c.plain, kAlt), c.alt);
  EXPECT_EQ(ModifiedScan(c.plain, {.shift = true, .ctrl = true}), c.ctrl);
  EXPECT_EQ(ModifiedScan(c.plain, {.shift = true, .alt = true}), c.alt);
  // Designated initializers must follow the order of the fields, so alt stands before ctrl here
  // although the test's constants list them otherwise.
  EXPECT_EQ(ModifiedScan(c.plain, {.alt = true, .ctrl = true}), c.alt);
  EXPECT_EQ(ModifiedScan(c.plain, {.shift = true, .alt = true, .ctrl = true}), c.alt);
}

// F1 to F10 follow a rule: the plain code plus 25 with Shift, 35 with Ctrl and 45 with Alt, so F1
// is 59, 84, 94, 104. F11 and F12 lie outside that range and go up in steps of 2. The navigation
// keys follow no such rule, which is why all of them are listed. Code 0, no key, must stay 0
// whatever is held.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModifiedScanTest,
    ::testing::Values(
        // Shift leaves the navigation keys as they are.
        CodesCase{"Left", 75, 75, 115, 155}, CodesCase{"Right", 77, 77, 116, 157},
        CodesCase{"Up", 72, 72, 141, 152}, CodesCase{"Down", 80, 80, 145, 160},
        CodesCase{"Home", 71, 71, 119, 151}, CodesCase{"End", 79, 79, 117, 159},
        CodesCase{"PgUp", 73, 73, 132, 153}, CodesCase{"PgDn", 81, 81, 118, 161},
        CodesCase{"Insert", 82, 82, 146, 162}, CodesCase{"Del", 83, 83, 147, 163},
        CodesCase{"F1", 59, 84, 94, 104}, CodesCase{"F2", 60, 85, 95, 105},
        CodesCase{"F3", 61, 86, 96, 106}, CodesCase{"F4", 62, 87, 97, 107},
        CodesCase{"F5", 63, 88, 98, 108}, CodesCase{"F6", 64, 89, 99, 109},
        CodesCase{"F7", 65, 90, 100, 110}, CodesCase{"F8", 66, 91, 101, 111},
        CodesCase{"F9", 67, 92, 102, 112}, CodesCase{"F10", 68, 93, 103, 113},
        CodesCase{"F11", 133, 135, 137, 139}, CodesCase{"F12", 134, 136, 138, 140},
        // Keys without codes of their own here keep the plain one.
        CodesCase{"Tab", 15, 15, 15, 15}, CodesCase{"Enter", 28, 28, 28, 28},
        CodesCase{"LetterA", 30, 30, 30, 30}, CodesCase{"KeypadCentre", 76, 76, 76, 76},
        CodesCase{"Unknown", 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rolstat
