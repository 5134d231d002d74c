// How the argument text and the entry field select the conference.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "makeboard/board_date.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// The first element is taken as the program name and dropped. The rest are joined with one blank,
// and blanks at the front of the result go: "  7" and "8" make "  7 8", then "7 8".
TEST(ArgumentText, JoinsArgumentsAndDropsLeadingBlanks) {
  EXPECT_EQ(ArgumentTextOf(std::vector<std::string>{"rolstat", "  7", "8"}), "7 8");
  EXPECT_EQ(ArgumentTextOf(std::vector<std::string>{"rolstat"}), "");
  // A host may give no program name at all.
  EXPECT_EQ(ArgumentTextOf(std::vector<std::string>{}), "");
}

// One argument text and the number it must yield; std::nullopt means the text names no conference,
// so the run has to ask for one.
struct CandidateCase {
  const char* text;
  std::optional<int> conference;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. The
// quotes make the blanks in texts such as "   " visible.
void PrintTo(const CandidateCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class CommandLineConferenceTest : public testing::TestWithParam<CandidateCase> {};

TEST_P(CommandLineConferenceTest, TakesTheFirstThreeCharactersWhenAllDigits) {
  EXPECT_EQ(CommandLineConference(GetParam().text), GetParam().conference);
}

// Only the first three characters count, and blanks may stand before the digits but not after
// them. So "12345" gives 123 and "  7" gives 7, while "   9" gives nothing because its digit is
// the fourth character. In "7 8" the blank follows a digit, which spoils the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLineConferenceTest,
    testing::Values(CandidateCase{"12", 12}, CandidateCase{"12345", 123}, CandidateCase{" 7", 7},
                    CandidateCase{"  7", 7}, CandidateCase{"007", 7},
                    CandidateCase{"1a", std::nullopt}, CandidateCase{"7 8", std::nullopt},
                    CandidateCase{"-5", std::nullopt}, CandidateCase{"", std::nullopt},
                    CandidateCase{"   ", std::nullopt}, CandidateCase{"   9", std::nullopt},
                    CandidateCase{"\xe9\xe9", std::nullopt}));

// The board holds conferences 0, 7, 12 and 123, the numbers the tests below select, and its one
// user has joined all four. The maximum of 200 keeps 123 in range.
board::Board TwelveConferences() {
  const std::vector<board::MessageHeader> message = {
      {.number = 1, .date = board::DayNumberOf(1993, 1, 5)}};
  SmallBoard b{.highest_conference = 200,
               .conference = 0,
               .description = "Conference",
               .messages = message,
               .users = {{.name = "Solo", .joined = {0, 7, 12, 123}}}};
  for (int n : {7, 12, 123}) b.other_conferences.push_back(Conference(n, "Conference", message));
  return b.Build();
}

// The trailing blank counts: the prompt is 48 characters, so with a three-digit code it fills
// columns 15 to 65 of row 9 exactly.
constexpr const char* kPrompt = "Statistical report for which conference number: ";

TEST(CommandLine, ArgumentSelectsWithoutEntryField) {
  BoardRun run;
  run.Install(TwelveConferences());
  EXPECT_EQ(run.Run("12"), kExitComplete);
  EXPECT_EQ(run.report.name(), "CONF012.RPT");
  EXPECT_EQ(run.Row(9, 15, 65), std::string(kPrompt) + "012");
  EXPECT_EQ(run.At(9, 15).foreground, 11);  // rewritten in the finished colours
  // No key was queued, and none may be asked for: a usable argument has to bypass the entry field
  // altogether.
  EXPECT_EQ(run.keyboard.reads(), 0);
}

TEST(CommandLine, LongArgumentUsesItsFirstThreeDigits) {
  BoardRun run;
  run.Install(TwelveConferences());
  EXPECT_EQ(run.Run("12345"), kExitComplete);
  EXPECT_EQ(run.report.name(), "CONF123.RPT");
}

// An argument the run can't use, the keys then typed, and the report expected. The report is
// nullptr in the NoAnswerTest cases, which expect none to be created.
struct EntryCase {
  const char* argument;
  std::vector<Key> keys;
  const char* report;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << '"' << c.argument << "\" and " << c.keys.size() << " keys";
}

class EntryFieldSelectionTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryFieldSelectionTest, UnusableArgumentAsksInTheEntryField) {
  BoardRun run;
  run.Install(TwelveConferences());
  // Keys are queued before the run starts, because Run returns only when the whole run is over.
  for (const Key& key : GetParam().keys) run.keyboard.Type(key);
  EXPECT_EQ(run.Run(GetParam().argument), kExitComplete);
  EXPECT_GT(run.keyboard.reads(), 0);
  EXPECT_EQ(run.report.name(), GetParam().report);
}

const Key kEnter{13, 28};
const Key kEsc{27, 1};

// A refused argument leaves nothing behind in the field: after "1a" the single key 7 selects 007.
// Esc drops what was typed, so 1, 2, Esc selects conference 0 and not 12, and Enter on an empty
// field selects 0 too.
INSTANTIATE_TEST_SUITE_P(Arguments, EntryFieldSelectionTest,
                         // clang-format off
    testing::Values(EntryCase{"1a", {{'7', 8}, kEnter}, "CONF007.RPT"},
                    EntryCase{"7 8", {{'1', 2}, {'2', 3}, kEnter}, "CONF012.RPT"},
                    EntryCase{"-5", {{'7', 8}, kEnter}, "CONF007.RPT"},
                    EntryCase{"", {{'1', 2}, {'2', 3}, kEsc}, "CONF000.RPT"},
                    EntryCase{"", {kEnter}, "CONF000.RPT"},
                    // Keys that run out, with no end of input: Esc.
                    EntryCase{"", {}, "CONF000.RPT"}));
// clang-format on

// Input that ends before Enter or Esc answers nothing, whatever was typed:
// no conference, no report, a stop of its own with the reason on row 12.
class NoAnswerTest : public testing::TestWithParam<EntryCase> {};

TEST_P(NoAnswerTest, InputEndingAtTheQuestionMakesNoReport) {
  BoardRun run;
  run.Install(TwelveConferences());
  for (const Key& key : GetParam().keys) run.keyboard.Type(key);
  run.keyboard.EndInput();
  EXPECT_EQ(run.Run(GetParam().argument), kExitNoAnswer);
  EXPECT_FALSE(run.report.created());
  const std::string reason = "No conference number given: input ended.";
  // "ERROR! " takes columns 5 to 11, so the reason starts at column 12 and ends at 11 plus its
  // length.
  EXPECT_EQ(run.Row(12, 5, 11 + static_cast<int>(reason.size())), "ERROR! " + reason);
  EXPECT_EQ(run.terminal.stop_reason(), reason);
  EXPECT_EQ(run.terminal.entries_ended(), 1);
  EXPECT_EQ(run.terminal.countdowns().size(), 0u);
  EXPECT_EQ(run.state.console.screen.row, 24);
}

// The last two cases end with digits typed but not confirmed. Character 8 is a backspace, which
// edits the field and doesn't answer the question.
INSTANTIATE_TEST_SUITE_P(Arguments, NoAnswerTest,
                         // clang-format off
    testing::Values(EntryCase{"abc", {}, nullptr},
                    EntryCase{"-5", {}, nullptr},
                    EntryCase{"7 8", {}, nullptr},
                    EntryCase{"", {{'7', 8}}, nullptr},
                    EntryCase{"", {{'1', 2}, {'2', 3}, {8, 14}}, nullptr}));
// clang-format on

// Esc or Enter before the end is an answer, as ever.
TEST(CommandLine, EscOrEnterBeforeTheEndOfInputSelectsZero) {
  // Each key gets a fresh BoardRun, so neither pass sees the report or the ended input of the
  // other.
  for (const Key& key : {kEsc, kEnter}) {
    BoardRun run;
    run.Install(TwelveConferences());
    run.keyboard.Type(key);
    run.keyboard.EndInput();
    EXPECT_EQ(run.Run(""), kExitComplete);
    EXPECT_EQ(run.report.name(), "CONF000.RPT");
  }
}

TEST(CommandLine, EntryFieldShowsPlaceholdersThenTheCode) {
  BoardRun run;
  run.Install(TwelveConferences());
  run.keyboard.Type({'7', 8});
  run.keyboard.Type(kEnter);
  ASSERT_EQ(run.Run(""), kExitComplete);
  EXPECT_EQ(run.Row(9, 15, 65), std::string(kPrompt) + "007");
}

TEST(CommandLine, OneAboveTheMaximumIsOutOfRange) {
  BoardRun run;
  board::Board b = TwelveConferences();
  // The maximum is lowered after Build, so conference 123 still has its data on the board. The
  // refusal can then come only from the range check, with 123 just one above 122.
  b.config.max_conference = 122;
  run.Install(b);
  EXPECT_EQ(run.Run("123"), kExitFatalError);
  EXPECT_NE(run.Row(20).find("Conference 123 out of range.  Maximum is 122."), std::string::npos);
}

}  // namespace
}  // namespace rolstat
