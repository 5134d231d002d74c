// --help and --version: answered only for exactly that argument text, on
// standard output, without the screen; every other text keeps the
// conference rule.

#include "app/help_and_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/argument_text_from.h"
#include "app/program_version.h"
#include "fakes/fake_text_output.h"

namespace rolstat {
namespace {

// One command line and the answer it must get. The arguments come without a program name, unlike
// the vectors given to ArgumentTextOf.
struct RequestCase {
  const char* name;
  std::vector<std::string> arguments;
  enum { kNone, kHelp, kVersion } answer;
  // The answer where switches may start with "/" (Windows), when it differs.
  enum { kSame, kHelpWithSlash } with_slash = kSame;
};
// Prints the case's name on failure instead of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class HelpOrVersionTest : public testing::TestWithParam<RequestCase> {};

// Every case runs twice, with "/" switches off and on. A case that leaves with_slash at kSame must
// get the same answer both times, which is how "/h" is shown to be refused even where "/?" is
// accepted.
TEST_P(HelpOrVersionTest, AnswersOnlyTheWholeArgumentText) {
  const RequestCase& c = GetParam();
  for (const bool slash_switches : {false, true}) {
    SCOPED_TRACE(slash_switches ? "switches with /" : "switches with - only");
    // The two enums are separate types, so kHelpWithSlash is translated to kHelp here. For "/?"
    // this gives kNone in the first pass and kHelp in the second.
    const auto answer = slash_switches && c.with_slash == RequestCase::kHelpWithSlash
                            ? RequestCase::kHelp
                            : c.answer;
    FakeTextOutput out;
    const std::optional<int> status =
        AnswerHelpOrVersion(ArgumentTextFrom(c.arguments), out, slash_switches);
    // No status means the text was not a request. The count of writes is checked as well, since
    // output here would appear ahead of an ordinary run.
    if (answer == RequestCase::kNone) {
      EXPECT_EQ(status, std::nullopt);
      EXPECT_EQ(out.writes(), 0);
      continue;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.text(), answer == RequestCase::kHelp ? UsageText() : VersionText());
  }
}

// The match is exact once the arguments are joined and leading blanks dropped. {" ", "-h"} becomes
// "-h" and is answered, but {"--version", ""} becomes "--version " and is not, because trailing
// blanks stay. The lambda supplies test names because GoogleTest allows only letters, digits and
// underscores in them, which rules out texts such as "/?".
INSTANTIATE_TEST_SUITE_P(
    Texts, HelpOrVersionTest,
    testing::Values(RequestCase{"Help", {"--help"}, RequestCase::kHelp},
                    RequestCase{"Version", {"--version"}, RequestCase::kVersion},
                    // Leading blanks are not part of the argument text.
                    RequestCase{"HelpAfterBlanks", {"  --help"}, RequestCase::kHelp},
                    RequestCase{"HelpThenConference", {"--help", "7"}, RequestCase::kNone},
                    RequestCase{"VersionThenEmptyArgument", {"--version", ""}, RequestCase::kNone},
                    RequestCase{"HelpWithTrailingBlank", {"--help "}, RequestCase::kNone},
                    RequestCase{"ConferenceThenHelp", {"7", "--help"}, RequestCase::kNone},
                    RequestCase{"BothRequests", {"--help", "--version"}, RequestCase::kNone},
                    RequestCase{"OtherCase", {"--HELP"}, RequestCase::kNone},
                    RequestCase{"ShortHelp", {"-h"}, RequestCase::kHelp},
                    RequestCase{"ShortHelpAfterBlanks", {" ", "-h"}, RequestCase::kHelp},
                    RequestCase{"ShortHelpThenConference", {"-h", "7"}, RequestCase::kNone},
                    RequestCase{"ShortHelpInCapitals", {"-H"}, RequestCase::kNone},
                    RequestCase{"ShortVersion", {"-v"}, RequestCase::kNone},
                    RequestCase{
                        "SlashQuestion", {"/?"}, RequestCase::kNone, RequestCase::kHelpWithSlash},
                    RequestCase{"SlashQuestionThenConference", {"/?", "7"}, RequestCase::kNone},
                    RequestCase{"SlashH", {"/h"}, RequestCase::kNone},
                    RequestCase{"Prefix", {"--hel"}, RequestCase::kNone},
                    RequestCase{"LongerWord", {"--versions"}, RequestCase::kNone},
                    RequestCase{"Conference", {"7"}, RequestCase::kNone},
                    RequestCase{"NoArgument", {}, RequestCase::kNone}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// A request whose text can't be written still counts as answered: the status is 1, not
// std::nullopt, so the caller can tell it from an ordinary argument. The last argument is true
// because "/?" is a request only with slash switches on.
TEST(HelpOrVersion, AnAnswerThatCannotBeWrittenFails) {
  for (const char* text : {"--help", "-h", "/?", "--version"}) {
    FakeTextOutput out;
    out.Fail();
    EXPECT_EQ(AnswerHelpOrVersion(text, out, true), 1) << text;
  }
}

// --version says the release as the banner does ("ROLSTAT version 0.50
// beta, for ...", complete_run_test.cc): the number and its stage.
TEST(HelpOrVersion, VersionIsTheReleaseAsTheBannerShowsIt) {
  // regex_match must cover the whole string: digits, a dot, digits, then at most one lower-case
  // word. Both "0.50" and "0.50 beta" would pass.
  EXPECT_TRUE(
      std::regex_match(std::string(ProgramVersion()), std::regex("[0-9]+\\.[0-9]+( [a-z]+)?")));
  EXPECT_EQ(VersionText(), "rolstat " + std::string(ProgramVersion()) + "\n");
  // This literal pins the current release, so a change of version has to be made here too.
  EXPECT_EQ(VersionText(), "rolstat 0.50 beta\n");
}

// The usage text is checked by fragments, so its wording may change as long as these names,
// switches and exit statuses stay and it still fits the screen.
TEST(HelpOrVersion, UsageNamesWhatASysopNeedsOnOneScreen) {
  const std::string usage = UsageText();
  for (const char* part :
       {"Usage: rolstat [conference]", "--help", "-h", "/?", "--version", "MAKEWILD.DAT",
        "CONFDESC.DAT", "MSG<nnn>.DAT", "ALLUSERS.DAT", "CONF<nnn>.RPT", "code page 437",
        "iconv -f CP437 -t UTF-8 CONF007.RPT", "PATH", "ROLSTAT_DRIVE_X", "NO_COLOR", "TERM",
        "Exit status:", "man rolstat"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  // The newline and two blanks before each number tie it to the start of its own line in the
  // status list; a bare "1" would also be found inside other text.
  for (const char* status :
       {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  5 ", "\n  6 ", "\n  128+n "}) {
    EXPECT_NE(usage.find(status), std::string::npos) << status;
  }
  // One 25-row screen with the prompt below it.
  EXPECT_LE(std::count(usage.begin(), usage.end(), '\n'), 24);
  // getline strips the newline, so neither the width nor the character check sees it. The limit of
  // 79 keeps each line short of the last column of an 80-column screen.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
    // Plain ASCII: the same on any terminal and console.
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        << line;
  }
  // Without a final newline the last line would escape the count above, and the shell prompt would
  // land on the same row.
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace rolstat
