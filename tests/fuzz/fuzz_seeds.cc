/*
 * Builds sample boards, turns each into a fuzz input and pairs it with the exit status its run
 * should give. SeedBoard supplies a small valid board; most seeds change one thing in a fresh
 * copy, either in the board before InputOfBoard turns it into file bytes, or in the resulting
 * input's flags, keys, paths or failure settings. Seeds must survive encoding and decoding
 * unchanged, and the regression test runs each one and compares the status. Changing SeedBoard
 * therefore affects nearly every seed.
 */
#include "fuzz/fuzz_seeds.h"

#include <utility>

#include "errors/run_end.h"
#include "makeboard/board_date.h"
#include "support/example_board.h"

namespace rolstat::fuzz {
namespace {

using board::DayNumberOf;

constexpr Key kEnter{13, 28};
constexpr Key kBackspace{8, 14};
constexpr Key kLeftArrow{0, 75};
constexpr Key kEscape{27, 1};

// Scan codes run 2 to 10 for '1' to '9', and '0' comes after them as 11, so it needs its own case:
// '3' gives 3 + 1 = 4.
Key Digit(char c) {
  return Key{static_cast<uint8_t>(c), static_cast<uint8_t>(c == '0' ? 11 : c - '0' + 1)};
}

// Users take bits 0-1 and messages bits 2-3, so `others` may hold only the kFlag bits from 0x10
// up. Both placements in lower case with kFlagDataFilesOnPath give 3 | 12 | 0x10 = 0x1F.
uint8_t Flags(Placement users, Placement messages, uint8_t others = 0) {
  return static_cast<uint8_t>(static_cast<uint8_t>(users) << kUserPlacementShift |
                              static_cast<uint8_t>(messages) << kMessagePlacementShift | others);
}

// A few messages and users in conference 3 of 12; conference 5 has no
// message path, conference 6 no message file.
board::Board SeedBoard() {
  board::Board b;
  b.config = {.board_name = "Night Owl", .user_path = "C:\\WC30\\USERS\\", .max_conference = 12};
  board::ConferenceEntry chess{
      .number = 3, .description = "Chess", .message_path = "\\WC30\\MSGS\\"};
  chess.messages = {
      {.number = 10, .date = DayNumberOf(1993, 5, 1)},
      {.text_block = true},
      {.number = 11, .date = DayNumberOf(1993, 5, 2), .status = board::kStatusDeleted},
      {.number = 12, .date = DayNumberOf(1989, 1, 1)},
      {.number = 13, .date = DayNumberOf(1993, 11, 5)},
      {.number = 14, .date = DayNumberOf(1993, 6, 1), .marker = 7}};
  chess.trailing_bytes = 100;
  // Order matters: later seeds reach chess as conferences[1] and conference 12 as
  // conferences.back().
  b.conferences = {
      {.number = 0, .description = "Main", .message_path = "MSGS\\"},
      chess,
      {.number = 5, .description = "Closed"},
      {.number = 6, .description = "Lost", .message_path = "MSGS\\", .write_message_file = false},
      {.number = 12, .description = "Last", .message_path = "MSGS\\"}};
  b.users.record_size = 950;  // room for conference 12's last-read word
  // Against messages 10 to 14, Ann Lee has read up to 13 and Bo Dahl only to 4, below the lowest;
  // Di Park has not joined conference 3 at all.
  b.users.users = {{.name = "Ann Lee", .joined = {3, 12}, .last_read = {{3, 13}, {12, 1}}},
                   {.name = "Bo Dahl", .joined = {3}, .last_read = {{3, 4}}},
                   {.name = "Cy Moss", .marker = 0x01000000, .joined = {3}, .last_read = {{3, 12}}},
                   {.name = "Di Park", .joined = {4}}};
  return b;
}

// Taking the input by value leaves the caller's variable intact, which lets `far` be copied again
// for a later seed.
Seed Named(std::string name, FuzzInput input, int expected_status) {
  return Seed{std::move(name), std::move(input), expected_status};
}

}  // namespace

// The argument text is not parsed here, so the caller must keep `conference` in step with it. A
// conference that is not listed, or has write_message_file off, leaves the message chunk empty and
// its placement kAbsent.
FuzzInput InputOfBoard(const board::Board& board, const std::string& argument_text,
                       int conference) {
  FuzzInput input;
  input.argument_text = argument_text;
  input.config = board::ConfigFileBytes(board.config);
  input.descriptions = board::DescFileBytes(board.conferences);
  Placement messages = Placement::kAbsent;
  for (const board::ConferenceEntry& entry : board.conferences) {
    if (entry.number != conference || !entry.write_message_file) continue;
    input.messages = board::MessageFileBytes(entry.messages, entry.trailing_bytes);
    messages = Placement::kWherePathLeads;
  }
  input.users = board::UserFileBytes(board.users);
  input.flags = Flags(Placement::kWherePathLeads, messages);
  return input;
}

std::vector<Seed> FuzzSeeds() {
  std::vector<Seed> seeds;
  seeds.push_back(
      Named("example-conference-7", InputOfBoard(ReportExampleBoard(1024), "7", 7), kExitComplete));
  seeds.push_back(
      Named("small-conference-3", InputOfBoard(SeedBoard(), "003 extra", 3), kExitComplete));

  FuzzInput typed = InputOfBoard(SeedBoard(), "x3", 3);
  // The message file is conference 3's, so the keys before Enter have to leave just 3 in the
  // field; the 9 comes after Enter.
  typed.keys = {Digit('1'), Digit('2'), kBackspace, kLeftArrow, Digit('3'), kEnter, Digit('9')};
  seeds.push_back(Named("entry-field-keys", typed, kExitComplete));

  FuzzInput escaped = InputOfBoard(SeedBoard(), "", 0);
  escaped.keys = {Digit('4'), kEscape};
  escaped.flags |= kFlagMonochrome;
  seeds.push_back(Named("entry-field-escape-empty-conference", escaped, kExitComplete));

  board::Board last = SeedBoard();
  last.conferences.back().messages = {{.number = 1, .date = DayNumberOf(1992, 2, 29)}};
  seeds.push_back(Named("highest-conference", InputOfBoard(last, "12", 12), kExitComplete));

  seeds.push_back(Named("out-of-range", InputOfBoard(SeedBoard(), "13", 13), kExitFatalError));
  seeds.push_back(Named("no-message-path", InputOfBoard(SeedBoard(), "5", 5), kExitFatalError));
  seeds.push_back(Named("no-message-file", InputOfBoard(SeedBoard(), "6", 6), kExitFatalError));

  FuzzInput no_users = InputOfBoard(SeedBoard(), "3", 3);
  // Assigning replaces both placements; or-ing kAbsent in would work only because kWherePathLeads
  // is 0.
  no_users.flags = Flags(Placement::kAbsent, Placement::kWherePathLeads);
  seeds.push_back(Named("missing-user-file", no_users, kExitUserFileMissing));

  board::Board no_user_path = SeedBoard();
  no_user_path.config.user_path.clear();
  seeds.push_back(
      Named("empty-user-path", InputOfBoard(no_user_path, "3", 3), kExitUserFileMissing));

  board::Board odd = SeedBoard();
  odd.users.record_size = 905;
  // One byte short of another 905-byte record.
  odd.users.trailing_bytes = 904;
  odd.config.board_name_length = 31;
  odd.users.users[0].name_length = 26;
  FuzzInput odd_input = InputOfBoard(odd, "3", 3);
  odd_input.flags = Flags(Placement::kWherePathLeadsLowerCase, Placement::kWherePathLeadsLowerCase,
                          kFlagDataFilesOnPath);
  odd_input.path_variable = "/bin:/board/BBS";
  seeds.push_back(Named("odd-sizes-lower-case-on-path", odd_input, kExitComplete));

  FuzzInput far = InputOfBoard(SeedBoard(), "3", 3);
  far.flags |= kFlagDataFilesOnPath;
  far.path_variable = "bin:\\NOWHERE\\:/bbs/:\\bbs:/board";
  seeds.push_back(Named("path-elements", far, kExitComplete));

  // Drive C is the host root: the board stands in /board, the run in a
  // folder below it, and the board's own paths are written from the root.
  board::Board rooted = SeedBoard();
  rooted.config.user_path = "\\board\\wc30\\users\\";
  rooted.conferences[1].message_path = "C:\\BOARD\\MSGS\\";
  FuzzInput elsewhere = InputOfBoard(rooted, "3", 3);
  elsewhere.flags |= kFlagDataFilesOnPath;
  elsewhere.path_variable = "\\board\\bbs";
  elsewhere.current_directory = "/board/reports/today";
  elsewhere.drive_c_root = "/";
  seeds.push_back(Named("drive-c-is-root", elsewhere, kExitComplete));

  // The countdown of the fatal-error screen runs over midnight, on a leap
  // day well after the board's messages.
  FuzzInput midnight = InputOfBoard(SeedBoard(), "13", 13);
  const int year = 2000 - 1900;
  // Decodes to year 1900 + 100, month 1 + 1 and day 28 + 1, thus 02-29-2000. All six bytes are
  // needed, since SetClock ignores a shorter clock.
  midnight.clock = {static_cast<char>(year & 0xFF), static_cast<char>(year >> 8), 1, 28,
                    static_cast<char>(0xF8),        static_cast<char>(0xFF)};  // 23:59:49
  seeds.push_back(Named("countdown-over-midnight", midnight, kExitFatalError));

  FuzzInput cut_path = far;
  // The empty element stands before /bbs, so a search that stops there never reaches the data
  // files.
  cut_path.path_variable = "/usr::/bbs";
  seeds.push_back(Named("path-stops-at-empty-element", cut_path, kExitStopped));

  board::Board zero = SeedBoard();
  zero.users.stored_record_size = 0;
  seeds.push_back(Named("user-record-size-zero", InputOfBoard(zero, "3", 3), kExitFatalError));

  board::Board huge = SeedBoard();
  huge.users.stored_record_size = 40000;
  seeds.push_back(Named("user-record-size-too-large", InputOfBoard(huge, "3", 3), kExitFatalError));

  board::Board short_config = SeedBoard();
  short_config.config.config_size = 200;
  seeds.push_back(Named("short-configuration", InputOfBoard(short_config, "3", 3), kExitStopped));

  FuzzInput no_desc = InputOfBoard(SeedBoard(), "3", 3);
  // The descriptions stay in the input, so the message file is still placed and only CONFDESC.DAT
  // is absent.
  no_desc.flags |= kFlagNoDescFile;
  seeds.push_back(Named("no-description-file", no_desc, kExitStopped));

  FuzzInput failing = InputOfBoard(SeedBoard(), "3", 3);
  // Calls are counted over the whole run, so adding or removing an earlier data-file call moves
  // the failure elsewhere. Error byte 6 is passed on as 256 + 6 = 262.
  failing.failing_call = 9;
  failing.error_byte = 6;
  seeds.push_back(Named("failing-file-call", failing, kExitFileError));

  FuzzInput full = InputOfBoard(SeedBoard(), "3", 3);
  // Leaves room for 8 * 64 = 512 report bytes. Error byte 1 picks kReportNoSpace from the failure
  // table, and with failing_call at 0 it affects no data file.
  full.report_space = 8;
  full.error_byte = 1;
  seeds.push_back(Named("report-disk-full", full, kExitFatalError));
  return seeds;
}

}  // namespace rolstat::fuzz
