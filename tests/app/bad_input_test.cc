// Bad input from the command line and the keyboard: huge argument texts,
// bytes outside ASCII, binary junk, floods of keys. None of it changes
// anything but what the rules give it: a usable three-digit start selects
// its conference, anything else leaves the choice to the entry field, the
// field holds at most three digits, and the run ends on one of its exits.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/argument_text_from.h"
#include "app/bad_input_board.h"
#include "app/command_line.h"
#include "support/board_run.h"

namespace rolstat {
namespace {

std::optional<int> ConferenceOf(const std::vector<std::string>& arguments) {
  return CommandLineConference(ArgumentTextFrom(arguments));
}

struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<int> conference;
};
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ArgumentCase>& ArgumentCases() {
  static const std::vector<ArgumentCase> cases = {
      {"DigitsBeforeAHugeTail", {"007" + std::string(100000, 'A')}, 7},
      {"HugeRunOfDigits", {std::string(100000, '9')}, 999},
      {"HugeRunOfBlanksThenDigits", {std::string(100000, ' ') + "42"}, 42},
      {"HugeRunOfLetters", {std::string(100000, 'x')}, std::nullopt},
      {"HighBytes", {"\xff\xfe\xfd"}, std::nullopt},
      {"HighByteInsideTheDigits",
       {"1\x80"
        "2"},
       std::nullopt},
      {"DigitsThenHighBytes", {"123\xe9\xe9"}, 123},
      {"UnicodeDigits",
       {"\xd9\xa3\xd9\xa3\xd9\xa3"},
       std::nullopt},  // Arabic-Indic three, three times
      {"FullWidthDigits", {"\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93"}, std::nullopt},
      {"ControlBytes", {"\x01\x02\x03"}, std::nullopt},
      {"TabBeforeDigit", {"\t7"}, std::nullopt},
      {"EmptyArgumentsBeforeDigit", {"", "", "5"}, 5},
      {"DigitsSplitOverArguments", {"12", "3"}, std::nullopt},
      {"ManyJunkArguments", std::vector<std::string>(2000, "\x7f\x1b[A"), std::nullopt},
  };
  return cases;
}

class ArgumentTextTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTextTest, SelectsOnlyAUsableThreeDigitStart) {
  EXPECT_EQ(ConferenceOf(GetParam().arguments), GetParam().conference);
}

// The same texts through a whole run: a selection reads no key; otherwise
// the entry field asks (and the script's end gives Esc, conference 0).
TEST_P(ArgumentTextTest, AWholeRunUsesTheFieldOnlyWithoutASelection) {
  const ArgumentCase& c = GetParam();
  BoardRun run;
  run.Install(AnyNumberBoard());
  EXPECT_EQ(run.Run(ArgumentTextFrom(c.arguments)), kExitComplete);
  EXPECT_EQ(run.keyboard.reads() > 0, !c.conference.has_value());
  EXPECT_EQ(run.state.ConferenceNumber, c.conference.value_or(0));
  EXPECT_EQ(run.state.console.screen.row, 24);
  EXPECT_EQ(run.state.console.screen.column, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, ArgumentTextTest, testing::ValuesIn(ArgumentCases()),
                         [](const testing::TestParamInfo<ArgumentCase>& info) {
                           return info.param.name;
                         });

TEST(ArgumentText, RandomJunkSelectsOnlyWhatItsFirstThreeCharactersSpell) {
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> arguments(1 + random() % 4);
    for (std::string& argument : arguments) {
      argument.resize(random() % 40);
      for (char& c : argument) {
        const unsigned pick = random() % 10;
        c = pick < 4   ? static_cast<char>('0' + random() % 10)
            : pick < 5 ? ' '
                       : static_cast<char>(1 + random() % 255);
      }
    }
    const std::string text = ArgumentTextFrom(arguments);
    SCOPED_TRACE(testing::PrintToString(text));
    ASSERT_TRUE(text.empty() || text[0] != ' ');
    const std::string start = text.substr(0, 3);
    const bool usable =
        !start.empty() && start.find_first_not_of("0123456789") == std::string::npos;
    const std::optional<int> conference = CommandLineConference(text);
    ASSERT_EQ(conference.has_value(), usable);
    if (usable) {
      ASSERT_EQ(*conference, std::stoi(start));
    }
  }
}

// Keys a flood is made of: anything but the two that end the field.
Key RandomKeyNotEndingTheField(std::mt19937& random) {
  for (;;) {
    const Key key{static_cast<uint8_t>(random() % 256), static_cast<uint8_t>(random() % 256)};
    if (key.character != 13 && key.character != 27) return key;
  }
}

void ExpectFieldHeldAtMostThreeCells(const BoardRun& run) {
  // The prompt ends at column 62, the code takes 63-65; nothing lies
  // between it and the frame.
  EXPECT_EQ(run.Row(9, 66, 78), std::string(13, ' '));
  EXPECT_EQ(run.state.ConfCode.size(), 3u);
  EXPECT_EQ(run.Row(9, 63, 65), run.state.ConfCode);
}

void ExpectOnlyFullFieldBeeps(const BoardRun& run) {
  for (const Tone& tone : run.speaker.tones()) EXPECT_EQ(tone.hertz, 440);
}

TEST(KeyFlood, KeysThatAreNoDigitsChangeNothing) {
  std::mt19937 random(1);
  BoardRun run;
  run.Install(AnyNumberBoard());
  int typed = 0;
  for (; typed < 5000; ++typed) {
    Key key = RandomKeyNotEndingTheField(random);
    // Neither digit nor delete: letters, punctuation, control bytes, keys
    // without a character.
    if ((key.character >= '0' && key.character <= '9') || key.character == 8 || key.scan == 75 ||
        key.scan == 83) {
      key = Key{'q', 16};
    }
    run.keyboard.Type(key);
  }
  run.keyboard.Type({'3', 4});
  run.keyboard.Type({13, 28});
  EXPECT_EQ(run.Run(""), kExitComplete);
  EXPECT_EQ(run.state.ConfCode, "003");
  EXPECT_EQ(run.keyboard.reads(), typed + 2);
  EXPECT_TRUE(run.speaker.tones().empty());
  EXPECT_EQ(run.report.name(), "CONF003.RPT");
  ExpectFieldHeldAtMostThreeCells(run);
}

TEST(KeyFlood, ADigitFloodKeepsTheFirstThreeAndBeepsForTheRest) {
  std::mt19937 random(2);
  BoardRun run;
  run.Install(AnyNumberBoard());
  std::string digits;
  for (int i = 0; i < 5000; ++i) {
    const char digit = static_cast<char>('0' + random() % 10);
    digits += digit;
    run.keyboard.Type({static_cast<uint8_t>(digit), 0});
  }
  run.keyboard.Type({13, 28});
  EXPECT_EQ(run.Run(""), kExitComplete);
  EXPECT_EQ(run.state.ConfCode, digits.substr(0, 3));
  EXPECT_EQ(run.speaker.tones().size(), digits.size() - 3);
  ExpectOnlyFullFieldBeeps(run);
  ExpectFieldHeldAtMostThreeCells(run);
}

TEST(KeyFlood, AnyFloodEndsWithThreeDeletesLeavesAnEmptyField) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    BoardRun run;
    run.Install(AnyNumberBoard());
    for (int i = 0; i < 3000; ++i) run.keyboard.Type(RandomKeyNotEndingTheField(random));
    for (int i = 0; i < 3; ++i) run.keyboard.Type({8, 14});
    run.keyboard.Type({'2', 3});
    run.keyboard.Type({13, 28});
    EXPECT_EQ(run.Run("x"), kExitComplete);
    EXPECT_EQ(run.state.ConfCode, "002");
    EXPECT_EQ(run.keyboard.waiting(), 0u);
    EXPECT_EQ(run.keyboard.reads(), 3005);
    ExpectOnlyFullFieldBeeps(run);
    ExpectFieldHeldAtMostThreeCells(run);
    EXPECT_EQ(run.state.console.screen.row, 24);
    EXPECT_EQ(run.state.console.screen.column, 1);
  }
}

TEST(KeyFlood, FloodsOfEveryKindEndOnADefinedExit) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    BoardRun run;
    run.Install(AnyNumberBoard());
    const int keys = 3000;
    for (int i = 0; i < keys; ++i) {
      run.keyboard.Type(
          {static_cast<uint8_t>(random() % 256), static_cast<uint8_t>(random() % 256)});
    }
    EXPECT_EQ(run.Run(""), kExitComplete);
    // The field read keys until one ended it; the rest still wait.
    EXPECT_EQ(run.keyboard.reads() + static_cast<int>(run.keyboard.waiting()), keys);
    EXPECT_GE(run.state.ConferenceNumber, 0);
    EXPECT_LE(run.state.ConferenceNumber, 999);
    ExpectOnlyFullFieldBeeps(run);
    ExpectFieldHeldAtMostThreeCells(run);
    EXPECT_EQ(run.state.console.screen.row, 24);
    EXPECT_EQ(run.state.console.screen.column, 1);
    EXPECT_EQ(run.terminal.finishes(), 1);
  }
}

}  // namespace
}  // namespace rolstat
