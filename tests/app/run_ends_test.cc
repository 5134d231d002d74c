// Every way a run ends, seen on the final screen, in the report and in the
// exit status.

#include <gtest/gtest.h>

#include <ostream>

#include "fakes/fake_buffered_report_output.h"
#include "report/report_lines.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// Conference 4 has a record but no message path.
board::Board ChessBoard() {
  // Ten is the highest conference, so 10 is the last number a run accepts and 11 the first out of
  // range. No record is given for 10 itself, which one test below relies on. The tests ask for
  // conference 3 when they need one that can be reported on.
  return SmallBoard{.highest_conference = 10,
                    .other_conferences = {{.number = 4, .description = "Closed"}}}
      .Build();
}

// A row of blanks gives npos, and npos + 1 wraps to 0, so the result is an empty string and not an
// error.
std::string Trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// Columns 2 to 78 count inclusively, 78 - 2 + 1 = 77 blanks. The columns outside them are not
// looked at, so whatever is drawn at the edges does not matter.
void ExpectInsideBlank(const BoardRun& run, int row) {
  EXPECT_EQ(run.Row(row, 2, 78), std::string(77, ' ')) << "row " << row;
}

// The report was cut short right after the user list's heading.
void ExpectReportEndsAtListHeading(const BoardRun& run) {
  const std::string heading = std::string(kUserListHeading) + "\r\n";
  const std::string& bytes = run.report.bytes();
  // The sizes are unsigned: without this check a report shorter than the heading would wrap the
  // subtraction below, and substr would throw. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  ASSERT_GE(bytes.size(), heading.size());
  EXPECT_EQ(bytes.substr(bytes.size() - heading.size()), heading);
}

// The state shared by the endings checked here, whatever the reason: cursor at the start of row
// 24, colour 7 on 0, and the terminal finished exactly once. A second finish fails this as surely
// as none.
void ExpectEndCursor(const BoardRun& run) {
  EXPECT_EQ(run.state.console.screen.row, 24);
  EXPECT_EQ(run.state.console.screen.column, 1);
  EXPECT_EQ(run.state.console.screen.foreground, 7);
  EXPECT_EQ(run.state.console.screen.background, 0);
  EXPECT_EQ(run.terminal.finishes(), 1);
}

// One cause that stops the run before any report is created. `arrange` is a plain function
// pointer, so the lambdas given for it cannot capture anything. `stop_text` is held without the
// "ERROR! " that the screen puts before it.
struct StopCase {
  const char* name;
  void (*arrange)(BoardRun&);
  const char* stop_text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// otherwise it would dump the struct's bytes.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class ErrorLineStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(ErrorLineStopTest, ShowsTheStopTextOnRowTwelve) {
  BoardRun run;
  run.Install(ChessBoard());
  // The change comes after Install, since it removes or overwrites files that Install has put in
  // place.
  GetParam().arrange(run);
  EXPECT_EQ(run.Run("3"), kExitStopped);
  EXPECT_EQ(Trimmed(run.Row(12, 5, 78)), std::string("ERROR! ") + GetParam().stop_text);
  // The terminal gets the bare text, without the "ERROR! " seen on the screen.
  EXPECT_EQ(run.terminal.stop_reason(), GetParam().stop_text);
  // "ERROR! " takes the seven columns 5 to 11, so column 12 is the first of the stop text.
  // Foreground 30 is 14 + 16: the same yellow as the text, with blinking added.
  EXPECT_EQ(run.At(12, 5).foreground, 30);  // blinking yellow
  EXPECT_EQ(run.At(12, 12).foreground, 14);
  for (int row : {6, 9, 11, 13, 23}) ExpectInsideBlank(run, row);
  EXPECT_EQ(run.speaker.tones(), (std::vector<Tone>{{660, 2}, {550, 2}}));
  EXPECT_FALSE(run.report.created());
  ExpectEndCursor(run);
}

// Changes nothing but the highest conference, so that a stop can only come from that number.
board::BoardConfig ConfigWith(int max_conference) {
  board::BoardConfig config = ChessBoard().config;
  config.max_conference = max_conference;
  return config;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ErrorLineStopTest,
    testing::Values(
        StopCase{"NoConfiguration", [](BoardRun& r) { r.files.Remove("/board/MAKEWILD.DAT"); },
                 "MAKEWILD.DAT not found.  Is it in the current path?"},
        StopCase{"NoDescriptions", [](BoardRun& r) { r.files.Remove("/board/CONFDESC.DAT"); },
                 "CONFDESC.DAT not found.  Is it in the correct path?"},
        StopCase{"HighestConferenceZero",
                 [](BoardRun& r) {
                   r.files.AddFile("/board/MAKEWILD.DAT", board::ConfigFileBytes(ConfigWith(0)));
                 },
                 "Unable to determine maximum conference number."},
        StopCase{"HighestConference1001",
                 [](BoardRun& r) {
                   r.files.AddFile("/board/MAKEWILD.DAT", board::ConfigFileBytes(ConfigWith(1001)));
                 },
                 "Unable to determine maximum conference number."},
        StopCase{"HighestConference65535",
                 [](BoardRun& r) {
                   // 65535 is the highest value of a 16-bit word and would be -1 if taken as
                   // signed; either way it must be refused like 0 and 1001.
                   r.files.AddFile("/board/MAKEWILD.DAT",
                                   board::ConfigFileBytes(ConfigWith(65535)));
                 },
                 "Unable to determine maximum conference number."},
        StopCase{"ShortConfigurationReadsBlanks",
                 [](BoardRun& r) {
                   board::BoardConfig c = ConfigWith(10);
                   // The number set is a valid 10, but the file is cut at 700 bytes. That the run
                   // still stops shows that the number is not found within what is left.
                   c.config_size = 700;
                   r.files.AddFile("/board/MAKEWILD.DAT", board::ConfigFileBytes(c));
                 },
                 "Unable to determine maximum conference number."}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// A conference the run cannot report on: the failure screen, its reason
// and a countdown, and no report.
struct ConferenceCase {
  const char* name;
  const char* argument;
  // Null when the board needs no change and the argument alone brings the failure about.
  void (*arrange)(BoardRun&);
  const char* reason;
};

void PrintTo(const ConferenceCase& c, std::ostream* out) { *out << c.name; }

class ConferenceFatalErrorTest : public testing::TestWithParam<ConferenceCase> {};

// Unlike the error-line stops, these endings wait. The reason must be the same in three places: on
// row 20, as the terminal's stop reason, and in the countdown announced to the terminal.
TEST_P(ConferenceFatalErrorTest, CountsDownWithTheReasonOnRowTwenty) {
  const ConferenceCase& c = GetParam();
  BoardRun run;
  run.Install(ChessBoard());
  if (c.arrange != nullptr) c.arrange(run);
  EXPECT_EQ(run.Run(c.argument), kExitFatalError);
  EXPECT_CENTRED(run, 20, c.reason);
  EXPECT_EQ(run.terminal.stop_reason(), c.reason);
  // Row 21 is where a caught failure shows its traceback number; a refused conference has none.
  ExpectInsideBlank(run, 21);
  EXPECT_CENTRED(run, 22, ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<");
  EXPECT_CENTRED(run, 23, " Program will terminate in 15 seconds - or strike any key ");
  EXPECT_EQ(run.speaker.tones(), (std::vector<Tone>{{660, 2}, {550, 2}}));
  EXPECT_NEAR(run.clock.paused(), 15.0, 0.5);
  // The terminal is told why and for how long before the wait, once.
  ASSERT_EQ(run.terminal.countdowns().size(), 1u);
  EXPECT_EQ(run.terminal.countdowns()[0].reason, c.reason);
  EXPECT_EQ(run.terminal.countdowns()[0].seconds, 15);
  EXPECT_FALSE(run.report.created());
  ExpectEndCursor(run);
}

// The number is written plainly when out of range ("11") but padded to three digits when the
// conference does not exist ("004"). 11 is just one above the board's highest, 10.
INSTANTIATE_TEST_SUITE_P(
    Conferences, ConferenceFatalErrorTest,
    testing::Values(
        ConferenceCase{"OutOfRange", "11", nullptr, "Conference 11 out of range.  Maximum is 10."},
        ConferenceCase{"WithoutMessagePath", "4", nullptr, "Conference 004 does not exist."},
        ConferenceCase{"WithoutMessageFile", "3",
                       [](BoardRun& r) { r.files.Remove("/board/MSGS/MSG003.DAT"); },
                       "Conference 003 does not exist."}),
    [](const testing::TestParamInfo<ConferenceCase>& info) { return info.param.name; });

TEST(ShortDescriptionRecord, HighestConferenceIsAcceptedAndReportedEmpty) {
  // CONFDESC.DAT ends before record 10: the conference exists but is empty.
  BoardRun run;
  run.Install(ChessBoard());
  EXPECT_EQ(run.Run("10"), kExitComplete);
  EXPECT_EQ(run.terminal.stop_reason(), "") << "a complete run gives no reason";
  // With no record to read, the description is shown as 28 blanks and the counts as zeros.
  EXPECT_NE(run.report.bytes().find("\r\n   010  " + std::string(28, ' ') +
                                    "   0       0       0     \r\n"),
            std::string::npos);
  EXPECT_NE(run.report.bytes().find("USERS IGNORING CONF:     0"), std::string::npos);
}

TEST(FatalErrorEnd, CaughtFailureShowsTheTraceback) {
  // Records of 700 bytes cannot hold the last-read table: failure 5.
  board::Board b = ChessBoard();
  // The user file is reached only after the report has been started, so this failure also shows
  // that an open report is closed and keeps its text.
  b.users.record_size = 700;
  BoardRun run;
  run.Install(b);
  EXPECT_EQ(run.Run("3"), kExitFatalError);
  EXPECT_CENTRED(run, 20, "ERROR reading ALLUSERS.DAT");
  EXPECT_CENTRED(run, 21, " ++ TRACEBACK: 5");
  EXPECT_CENTRED(run, 22, ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<");
  // The terminal's line joins what the screen splits: the text of row 20 and the number of row 21.
  EXPECT_EQ(run.terminal.stop_reason(), "ERROR reading ALLUSERS.DAT (failure 5)");
  EXPECT_FALSE(run.report.IsOpen());
  EXPECT_NE(run.report.bytes().find("USER NAME"), std::string::npos);
  ExpectEndCursor(run);
}

TEST(FatalErrorEnd, UnusableRecordSizesAreCaughtFailures) {
  // Above 32767 does not fit its type (6); 0 leaves no field to decode (5).
  for (const auto& [stored_size, traceback] : std::vector<std::pair<int, std::string>>{
           {40000, " ++ TRACEBACK: 6"}, {32768, " ++ TRACEBACK: 6"}, {0, " ++ TRACEBACK: 5"}}) {
    board::Board b = ChessBoard();
    // 32768 is the first value past the 32767 limit and so checks the edge itself. 0 does fit the
    // type, which is why it ends with 5 and not 6.
    b.users.stored_record_size = stored_size;
    BoardRun run;
    run.Install(b);
    EXPECT_EQ(run.Run("3"), kExitFatalError) << stored_size;
    EXPECT_CENTRED(run, 21, traceback);
  }
}

// A failure of the report itself: the screen the number gives, and the
// line for whoever started the run names the report and the cause.
struct DiskCase {
  // An empty `row22` means that the row must stay blank. `countdown` says whether the run waits 15
  // seconds or ends at once. `in_use` changes the stop reason, not the screen.
  int number;
  const char* row22;
  bool countdown;
  const char* stop_reason;
  bool in_use = false;  // refused as another program holds the report
};

void PrintTo(const DiskCase& c, std::ostream* out) {
  *out << c.number << (c.in_use ? "InUse" : "");
}

class DiskFailureTest : public testing::TestWithParam<DiskCase> {};

TEST_P(DiskFailureTest, ShowsTheDiskTextAndEnds) {
  const DiskCase& c = GetParam();
  BoardRun run;
  run.Install(ChessBoard());
  run.report.FailCreate(c.number, c.in_use);
  EXPECT_EQ(run.Run("3"), kExitFatalError);
  // The screen names the message file although the report failed: the report is created during
  // that file's step. Only the stop reason names CONF003.RPT.
  EXPECT_CENTRED(run, 20, "ERROR reading MSGS\\MSG003.DAT");
  EXPECT_EQ(run.terminal.stop_reason(), c.stop_reason);
  ExpectInsideBlank(run, 21);
  if (*c.row22) {
    EXPECT_CENTRED(run, 22, c.row22);
  } else {
    ExpectInsideBlank(run, 22);
  }
  if (c.countdown) {
    // Unlike the countdown of a refused conference, this line has no blank at either end.
    const std::string line = "Program will terminate in 15 seconds - or strike any key";
    EXPECT_CENTRED(run, 23, line);
    EXPECT_EQ(run.At(23, 12).foreground, 7);  // grey on black, unmapped
    EXPECT_EQ(run.At(23, 12).background, 0);
    EXPECT_NEAR(run.clock.paused(), 15.0, 0.5);
    ASSERT_EQ(run.terminal.countdowns().size(), 1u);
    EXPECT_EQ(run.terminal.countdowns()[0].reason, c.stop_reason);
  } else {
    ExpectInsideBlank(run, 23);
    EXPECT_EQ(run.clock.paused(), 0.0);
    EXPECT_TRUE(run.terminal.countdowns().empty());
  }
  ExpectEndCursor(run);
}

// The two cases of 70 show the same screen and differ only in the cause given to the terminal. 75
// and 76 have no text for row 22 and no countdown.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DiskFailureTest,
    testing::Values(
        DiskCase{70, "DOS REFUSES ACCESS TO TARGET FILE - CHECK DIRECTORY", true,
                 "cannot write CONF003.RPT: access is refused (failure 70)"},
        DiskCase{70, "DOS REFUSES ACCESS TO TARGET FILE - CHECK DIRECTORY", true,
                 "cannot write CONF003.RPT: it is in use by another program (failure 70)", true},
        DiskCase{71, "FLOPPY DISK DOOR IS OPEN - CLOSE IT, THEN START OVER", true,
                 "cannot write CONF003.RPT: the drive is not ready (failure 71)"},
        DiskCase{72, "FAULTY FLOPPY DISK - PLEASE USE ANOTHER", true,
                 "cannot write CONF003.RPT: the disk reports an input/output error (failure 72)"},
        DiskCase{75, "", false,
                 "cannot write CONF003.RPT: the system reports an unexpected error (failure 75)"},
        DiskCase{76, "", false,
                 "cannot write CONF003.RPT: the current folder is gone (failure 76)"}),
    [](const testing::TestParamInfo<DiskCase>& info) {
      // Test names must be unique within a suite, and 70 occurs twice, so the number alone would
      // not do.
      return std::to_string(info.param.number) + (info.param.in_use ? "InUse" : "");
    });

TEST(FatalErrorEnd, FullDeviceKeepsWhatFitAndShowsSixtyOne) {
  BoardRun run;
  run.Install(ChessBoard());
  run.report.LimitSpace(300, 61);
  EXPECT_EQ(run.Run("3"), kExitFatalError);
  EXPECT_CENTRED(run, 21, " ++ TRACEBACK: 61");
  EXPECT_EQ(run.terminal.stop_reason(), "cannot write CONF003.RPT: the disk is full (failure 61)");
  // The write that meets the limit is kept in part: the report holds exactly the 300 bytes that
  // fitted.
  EXPECT_EQ(run.report.bytes().size(), 300u);
  EXPECT_FALSE(run.report.IsOpen());
}

// A report whose name stands for another file by the end (a second run's)
// is no complete report: the step says so and the run ends at once.
TEST(FatalErrorEnd, AReplacedReportIsNeverComplete) {
  BoardRun run;
  run.Install(ChessBoard());
  // The failure comes at the confirmation, after the text is written, so the report below already
  // has its summary statistics and the run must still not count as complete.
  run.report.FailConfirm(kReportReplaced);
  EXPECT_EQ(run.Run("3"), kExitFatalError);
  EXPECT_CENTRED(run, 20, "CONF003.RPT was replaced during the run");
  for (const int row : {21, 22, 23}) ExpectInsideBlank(run, row);
  EXPECT_EQ(run.terminal.stop_reason(),
            "cannot write CONF003.RPT: another run or program replaced it during this run "
            "(failure 77)");
  EXPECT_TRUE(run.terminal.countdowns().empty());
  EXPECT_EQ(run.clock.paused(), 0.0);
  EXPECT_FALSE(run.report.IsOpen());
  EXPECT_NE(run.report.bytes().find("SUMMARY STATISTICS"), std::string::npos);
}

// A report device that fills up is seen at the step it fails in, though the
// host's output holds bytes back: at the heading, before the user scan
// starts, with the message file's step named; in a long list, during the
// scan, with the count as far as it got.
TEST(FatalErrorEnd, AFullDeviceEndsTheRunInTheStepThatFails) {
  board::Board b = ChessBoard();
  constexpr int kUsers = 4000;  // a list longer than the output's buffer
  // With a short list the held-back bytes might first be written at the close, and the failure
  // would not be seen during the scan.
  b.users.users = NumberedReaders("Player", kUsers, 3, 10, 0);
  BoardRun clean;
  clean.Install(b);
  ASSERT_EQ(clean.Run("3"), 0);
  const std::string& report = clean.report.bytes();
  // The 2 is the heading's line end, so this is the offset of the first byte of the list itself.
  const size_t list_start =
      report.find(kUserListHeading) + std::string(kUserListHeading).size() + 2;

  FakeBufferedReportOutput full_at_once;
  full_at_once.LimitSpace(0);
  BoardRun at_heading(full_at_once);
  at_heading.Install(b);
  EXPECT_EQ(at_heading.Run("3"), kExitFatalError);
  EXPECT_CENTRED(at_heading, 20, "ERROR reading MSGS\\MSG003.DAT");
  EXPECT_CENTRED(at_heading, 21, " ++ TRACEBACK: 61");
  // Row 17 carries the count of users read; blank means that the user scan never began.
  ExpectInsideBlank(at_heading, 17);
  EXPECT_EQ(full_at_once.file(), "");

  FakeBufferedReportOutput full_in_list;
  // The heading and the first 1000 bytes of the list fit, so the failure falls in the user file's
  // step and row 20 names that file.
  full_in_list.LimitSpace(list_start + 1000);
  BoardRun in_list(full_in_list);
  in_list.Install(b);
  EXPECT_EQ(in_list.Run("3"), kExitFatalError);
  EXPECT_CENTRED(in_list, 20, "ERROR reading ALLUSERS.DAT");
  EXPECT_CENTRED(in_list, 21, " ++ TRACEBACK: 61");
  const std::string count = in_list.Row(17, 50, 55);
  // std::stoi skips leading blanks but throws when there is no digit at all, so a blank count has
  // to end the test here.
  ASSERT_NE(count.find_first_not_of(' '), std::string::npos) << in_list.Row(17);
  EXPECT_LT(std::stoi(count), kUsers) << "ended during the scan";
  // What reached the device is an exact beginning of the clean report, cut at the limit, with
  // nothing missing or repeated.
  EXPECT_EQ(full_in_list.file(), report.substr(0, list_start + 1000));
}

TEST(FatalErrorEnd, AKeyEndsTheCountdownEarly) {
  BoardRun run;
  run.Install(ChessBoard());
  // The key waits before the run starts, so the countdown finds it at once. It must also be taken
  // from the queue, as the last check shows.
  run.keyboard.Type({'x', 45});
  EXPECT_EQ(run.Run("11"), kExitFatalError);
  EXPECT_LT(run.clock.paused(), 0.5);
  EXPECT_EQ(run.keyboard.waiting(), 0u);
}

TEST(FileErrorEnd, ConfigurationThatIsADirectoryShows261) {
  BoardRun run;
  run.Install(ChessBoard());
  run.files.Remove("/board/MAKEWILD.DAT");
  // The name exists but cannot be read as a file. That is a file error with its own exit status,
  // not the "not found" stop that a missing configuration gives.
  run.files.AddDirectory("/board/MAKEWILD.DAT");
  EXPECT_EQ(run.Run("3"), kExitFileError);
  EXPECT_CENTRED(run, 22, "ECode error: 261, Element: 0");
  EXPECT_EQ(run.terminal.stop_reason(), "ECode error: 261 while reading MAKEWILD.DAT");
  ExpectInsideBlank(run, 21);
  ExpectInsideBlank(run, 23);
  EXPECT_TRUE(run.speaker.tones().empty());
  EXPECT_EQ(run.clock.paused(), 0.0);
  ExpectEndCursor(run);
}

TEST(FileErrorEnd, FailedReadKeepsThePartialReport) {
  BoardRun run;
  run.Install(ChessBoard());
  // Fail the first read of the user file: the report is open by then.
  run.files.FailFirst("Read /board/USERS/ALLUSERS.DAT", 2);
  EXPECT_EQ(run.Run("3"), kExitFileError);
  EXPECT_CENTRED(run, 22, "ECode error: 2, Element: 0");
  EXPECT_EQ(run.terminal.stop_reason(), "ECode error: 2 while reading ALLUSERS.DAT");
  EXPECT_FALSE(run.report.IsOpen());
  ExpectReportEndsAtListHeading(run);
}

TEST(UserFileMissing, EndsWithThePartialReport) {
  board::Board b = ChessBoard();
  b.config.user_path = "NOWHERE\\";
  BoardRun run;
  run.Install(b);
  // The board is installed with the path in its configuration, so the user file must be taken away
  // again for the path to lead nowhere.
  run.files.Remove("/board/NOWHERE/ALLUSERS.DAT");
  EXPECT_EQ(run.Run("3"), kExitUserFileMissing);
  EXPECT_CENTRED(run, 12, "UNABLE TO LOCATE ALLUSERS.DAT - check MAKEWILD path info.");
  EXPECT_EQ(run.terminal.stop_reason(),
            "UNABLE TO LOCATE ALLUSERS.DAT - check MAKEWILD path info.");
  // The counter is already on the screen, at 0, when the file is found to be missing; the report
  // likewise ends at the list's heading.
  EXPECT_CENTRED(run, 17, "  Reading User Selections:     0");
  ExpectReportEndsAtListHeading(run);
  EXPECT_FALSE(run.report.IsOpen());
  ExpectEndCursor(run);
}

TEST(UserFileMissing, EmptyUserPathGivesNoUserFile) {
  board::Board b = ChessBoard();
  // Only the stored length is zero; the path's text is left as it was. The run must go by the
  // length and find no user file.
  b.config.user_path_length = 0;
  BoardRun run;
  run.Install(b);
  EXPECT_EQ(run.Run("3"), kExitUserFileMissing);
}

}  // namespace
}  // namespace rolstat
