#pragma once
// Where the screen shows what: the frame's geometry, the row of each step's
// text, the prompt's place and the colour pairs the program asks for, named
// once, as data/layouts.h names the fields of the board's files. Rows and
// columns are 1-based.

#include <cstddef>

namespace rolstat {

// The frame (frame.h): a rule on rows 1 and 25, the sides in columns 1 and
// 79, the inside in columns 2 to 78; column 80 stays blank.
inline constexpr int kFrameRightColumn = 79;
inline constexpr int kFrameInnerWidth = 77;
// The MessageLine is centred on column 40 and cut to 76 characters.
inline constexpr int kMessageCentreColumn = 40;
inline constexpr size_t kMessageLimit = 76;

// The rows below the banners that the run's steps write to, and that a
// stop with a message clears.
inline constexpr int kFirstWorkRow = 6;
inline constexpr int kLastWorkRow = 23;

inline constexpr int kBoardNameRow = 6;
// The conference prompt, with its entry field right after it.
inline constexpr int kPromptRow = 9;
inline constexpr int kPromptColumn = 15;
inline constexpr int kConferenceDigits = 3;
// "Reading Conference Data: " while the message scan runs.
inline constexpr int kReadingRow = 11;
// A stop with a message: "ERROR! " at column 5 and the message after it;
// the missing user file's message, centred.
inline constexpr int kStopRow = 12;
inline constexpr int kStopColumn = 5;
// The one-row conference table (console/conference_table.h has its columns).
inline constexpr int kTableHeadingRow = 13;
inline constexpr int kTableRow = 14;
inline constexpr int kTableColumn = 3;
// The user scan's line and, at column 50, its count of records read: the
// last six characters of the count's grouped text.
inline constexpr int kUserScanRow = 17;
inline constexpr int kUsersReadColumn = 50;
inline constexpr size_t kUsersReadWidth = 6;
// The closing message of a complete run.
inline constexpr int kCompleteRow = 20;
// The fatal-error screen, on rows 20 to 23; the file-error exit shows its
// code on the advice row.
inline constexpr int kErrorTextRow = 20;
inline constexpr int kTracebackRow = 21;
inline constexpr int kErrorAdviceRow = 22;
inline constexpr int kCountdownRow = 23;

// A foreground (plus 16 for blinking) and a background colour.
struct ColourPair {
  int foreground;
  int background;
};

// The pairs the program asks SetColours for, mapped there for the display.
// Finished work: the frame, the banners, lines whose step is done.
inline constexpr ColourPair kFinishedColours{7, 0};
// Work in progress: prompts, running steps, the board name, the closing
// message, a stop's message.
inline constexpr ColourPair kWorkingColours{15, 0};
// The user scan's line once the scan is done.
inline constexpr ColourPair kUserScanDoneColours{11, 0};
// The blinking "ERROR! " label.
inline constexpr ColourPair kAlertColours{31, 0};
// Light grey on black, applied without the mapping on any display: where
// the run leaves the cursor, and the disk-failure countdown.
inline constexpr ColourPair kPlainColours{7, 0};

}  // namespace rolstat
