/*
 * Types scripted keys into a fake console and checks what a three-digit entry field does with
 * them. The parameterised cases compare the returned text, the cells, the tones and the cursor
 * after each script. The separate tests cover the first drawing, what the terminal is told at each
 * wait, and input that ends. Keys must be queued before EntryField is called, since the call
 * returns only when the entry is over.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard_entry.h"
#include "console_fixture.h"

namespace rolstat {
namespace {

constexpr char kDot = '\xf9';  // the placeholder

// A key is its character and its scan code. The scan codes run 2 to 10 for '1' to '9', and '0'
// comes after them with 11, so it needs its own branch.
Key Digit(char c) {
  return Key{static_cast<uint8_t>(c), static_cast<uint8_t>(c == '0' ? 11 : c - '0' + 1)};
}
const Key kEnter{13, 28};
const Key kEsc{27, 1};
const Key kBackspace{8, 14};
// Left and Del have no character, so only their scan codes, 75 and 83, tell them apart. The keypad
// cases pair the same scan codes with '4' and '.', and the field must still delete.
const Key kLeft{0, 75};
const Key kDel{0, 83};

struct EntryCase {
  const char* name;
  std::vector<Key> keys;
  std::string result;
  std::string field;  // the three cells afterwards
  int beeps;
  int cursor;  // column afterwards
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class EntryFieldTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryFieldTest, FollowsTheKeyRules) {
  const EntryCase& param = GetParam();
  FakeConsole f;
  MoveCursor(f.console, 9, 1);
  // The row is filled with hyphens so that a write outside the field shows: columns 49 and 53, on
  // either side of cells 50 to 52, must still hold theirs.
  WriteText(f.console, std::string(80, '-'));
  for (const Key& key : param.keys) f.keyboard.Type(key);

  EXPECT_EQ(EntryField(f.console, 9, 50, 3), param.result);
  EXPECT_EQ(f.Cells(9, 49, 53), "-" + param.field + "-");
  EXPECT_EQ(f.speaker.tones(), std::vector<Tone>(static_cast<size_t>(param.beeps), Tone{440, 2}));
  EXPECT_EQ(f.console.screen.row, 9);
  // The cursor stands after the digits held: column 50 for none, 52 for two and 53, just past the
  // field, for three.
  EXPECT_EQ(f.console.screen.column, param.cursor);
  EXPECT_EQ(f.keyboard.waiting(), 0u) << "every key of the script is read";
}

// In LeftArrowAndDelDelete, "123" loses two digits to Left and Del, then 8 makes "18" with the
// cursor at 52. In the first case the fourth digit finds the field full, so it sounds one tone and
// "123" stays. A script without Enter or Esc gives "", as Esc does.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EntryFieldTest,
    ::testing::Values(
        EntryCase{"FourthDigitBeepsAndIsLost",
                  {Digit('1'), Digit('2'), Digit('3'), Digit('4'), kEnter},
                  "123",
                  "123",
                  1,
                  53},
        EntryCase{"BackspaceRemovesTheLastDigit",
                  {Digit('1'), Digit('2'), kBackspace, Digit('5'), kEnter},
                  "15",
                  std::string("15") + kDot,
                  0,
                  52},
        EntryCase{"EscReturnsEmptyAndLeavesTheDigits",
                  {Digit('1'), Digit('2'), kEsc},
                  "",
                  std::string("12") + kDot,
                  0,
                  52},
        EntryCase{"EnterOnAnEmptyField", {kEnter}, "", std::string(3, kDot), 0, 50},
        EntryCase{"KeysThatRunOutGiveEsc", {Digit('7')}, "", std::string("7") + kDot + kDot, 0, 51},
        EntryCase{
            "IgnoredKeysDoNotBeep",
            {Key{'a', 30}, Key{' ', 57}, Key{9, 15}, Key{0, 59}, Key{0, 72}, Key{0, 80}, Key{0, 77},
             Key{0, 71}, Key{0, 79}, Key{'/', 53}, Key{':', 39}, Digit('9'), kEnter},
            "9",
            std::string("9") + kDot + kDot,
            0,
            51},
        EntryCase{"KeypadFourDeletesByItsScanCode",
                  {Digit('1'), Digit('2'), Key{'4', 75}, kEnter},
                  "1",
                  std::string("1") + kDot + kDot,
                  0,
                  51},
        EntryCase{"KeypadDotDeletesByItsScanCode",
                  {Digit('1'), Digit('2'), Key{'.', 83}, Digit('3'), kEnter},
                  "13",
                  std::string("13") + kDot,
                  0,
                  52},
        EntryCase{"LeftArrowAndDelDelete",
                  {Digit('1'), Digit('2'), Digit('3'), kLeft, kDel, Digit('8'), kEnter},
                  "18",
                  std::string("18") + kDot,
                  0,
                  52},
        // Ctrl+Left, Alt+Left, Ctrl+Del, Alt+Del and Ctrl+Right are keys of
        // their own, which the field ignores; Shift+Left gives Left's code.
        EntryCase{"ModifiedKeysAreIgnoredShiftLeftDeletes",
                  {Digit('1'), Digit('2'), Key{0, 115}, Key{0, 155}, Key{0, 147}, Key{0, 163},
                   Key{0, 116}, Digit('3'), kLeft, Digit('4'), kEnter},
                  "124",
                  "124",
                  0,
                  53},
        EntryCase{"DeleteOfTheOnlyDigitStartsOver",
                  {Digit('4'), kBackspace, Digit('6'), kEnter},
                  "6",
                  std::string("6") + kDot + kDot,
                  0,
                  51},
        EntryCase{"DeleteOnAnEmptyFieldRedrawsThePlaceholders",
                  {kDel, kBackspace, Digit('0'), Digit('0'), Digit('7'), kEnter},
                  "007",
                  "007",
                  0,
                  53}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryField, DrawsPlaceholdersAndWaitsOnTheFirstCell) {
  FakeConsole f;
  // The Up arrow is a key the field ignores, so the placeholders are still untouched when the
  // script runs out and the call returns.
  f.keyboard.Type(Key{0, 72});
  EntryField(f.console, 9, 50, 3);
  // The first key was read with the placeholders already shown.
  EXPECT_GE(f.terminal.urgent_updates(), 1);
  // The blank at column 53 shows that no fourth placeholder is drawn.
  EXPECT_EQ(f.Cells(9, 50, 53), std::string(3, kDot) + " ");
}

// Before each key the terminal hears the question (what stands before the
// field inside the frame) and the digits held, so that a screen that is not
// live can still ask; the field's end is told too.
TEST(EntryField, TellsTheTerminalTheQuestionAndTheDigitsAtEachWait) {
  FakeConsole f;
  MoveCursor(f.console, 9, 1);
  // The border byte is in column 1 and the question in columns 5 to 14. The terminal must be told
  // "Which one:" without the border or the blanks around it.
  WriteText(f.console, "\xba   Which one:  ");
  for (const Key& key : {Digit('1'), Digit('2'), kBackspace, Key{'a', 30}, Digit('5'), kEnter})
    f.keyboard.Type(key);
  EXPECT_EQ(EntryField(f.console, 9, 18, 3), "15");
  // One pair for each of the six keys, holding the digits as they stood before that key was read.
  // Backspace takes "12" back to "1", and the ignored 'a' still brings another wait with "1"
  // unchanged.
  const std::vector<std::pair<std::string, std::string>> waits = {
      {"Which one:", ""},  {"Which one:", "1"}, {"Which one:", "12"},
      {"Which one:", "1"}, {"Which one:", "1"}, {"Which one:", "15"}};
  EXPECT_EQ(f.terminal.entry_waits(), waits);
  EXPECT_EQ(f.terminal.entries_ended(), 1);

  FakeConsole esc;
  esc.keyboard.Type(kEsc);
  EXPECT_EQ(EntryField(esc.console, 9, 63, 3), "");
  // Nothing was written on this row, so the question is empty, yet the wait is still reported.
  EXPECT_EQ(esc.terminal.entry_waits(),
            (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  EXPECT_EQ(esc.terminal.entries_ended(), 1);
}

// Input that ends is no Enter: the field gives no answer, not the digits
// typed before it, and leaves them on the screen.
TEST(EntryField, InputThatEndsGivesNoAnswer) {
  FakeConsole f;
  f.keyboard.Type(Digit('7'));
  f.keyboard.EndInput();
  // No value at all, unlike the empty string Esc gives, lets a caller tell ended input from a
  // cancelled entry.
  EXPECT_EQ(EntryField(f.console, 9, 50, 3), std::nullopt);
  EXPECT_EQ(f.Cells(9, 50, 52), std::string("7") + kDot + kDot);
  EXPECT_EQ(f.terminal.entries_ended(), 1);
}

TEST(Beep, SoundsTwoTicks) {
  FakeConsole f;
  Beep(f.console, 660);
  Beep(f.console, 550);
  // The caller chooses only the frequency. Both tones last 2 ticks and are kept in the order they
  // were sounded.
  EXPECT_EQ(f.speaker.tones(), (std::vector<Tone>{{660, 2}, {550, 2}}));
}

}  // namespace
}  // namespace rolstat
