#include "report/scan_user_selections.h"

#include <cstdint>

#include "console/frame.h"
#include "console/live_figure.h"
#include "data/layouts.h"
#include "data/record_buffer.h"
#include "errors/failure.h"
#include "report/report_file.h"
#include "report/user_list_text.h"
#include "run/data_file_steps.h"
#include "run/shutdown.h"

namespace rolstat {
namespace {

constexpr int kHeaderSize = static_cast<int>(kUserHeaderSize);
// An entry is reserved in one piece, so one that outgrows the report's limit stops the build.
static_assert(kMostUserListText <= ReportOutput::kMostReserved);

void TakeJoinedUser(RunState& state) {
  const RecordBuffer& record = state.access.buffer;
  ConferenceStats& stats = state.stats;
  const DecodedTextView name = DecodeTextInPlace(record, kUserNameOffset, kUserNameMaximum);
  const int32_t last_read =
      DecodeWord(record, kLastReadTableOffset +
                             kLastReadEntrySize * static_cast<size_t>(state.ConferenceNumber));
  // Two entries to a line; the entry and what follows it made straight
  // into the report.
  const bool ends_line = stats.JoinedCount % 2 == 1;
  ReportMadeText(state, kMostUserListText, [&](char* at) {
    return PutUserListText(at, name.text, name.length, last_read, ends_line);
  });
  // Raised only after ends_line was taken from it: at 0 the entry is followed by blanks, at 1 it
  // closes the line.
  stats.JoinedCount = CheckedAdd(stats.JoinedCount, 1);
  if (last_read < stats.LowestNumber) stats.IgnoringCount = CheckedAdd(stats.IgnoringCount, 1);
  // The highest number is added once per joined user, to match the summed last reads: with a
  // highest of 200, users at 100 and 50 give 150 of 400, printed as 37 percent.
  stats.TotalHigh = CheckedAdd(stats.TotalHigh, int64_t{stats.HighestNumber});
  stats.TotalLastRead = CheckedAdd(stats.TotalLastRead, int64_t{last_read});
}

// The conference's bit in JoinBitmap: its byte and its value.
struct JoinBit {
  explicit JoinBit(int conference)
      : offset(kJoinBitmapOffset + static_cast<size_t>(conference / 8)),
        mask(1 << (conference % 8)) {}
  size_t offset;
  int32_t mask;
};

// One user record, in RecordBuffer.
void TakeUserRecord(RunState& state, JoinBit joined) {
  const RecordBuffer& record = state.access.buffer;
  if (DecodeLong(record, kUserMarkerOffset) != 0) return;
  state.stats.UsersRead = CheckedAdd(state.stats.UsersRead, 1);
  if ((DecodeByte(record, joined.offset) & joined.mask) != 0) TakeJoinedUser(state);
}

// The record loop, from record 1 to the first one cut short. The count of
// records read is shown in the user scan's line (UsersReadText), in the
// colours then in force.
void ReadUserRecords(RunState& state, int32_t record_size) {
  const LiveFigure users_read(state.console, kUserScanRow, kUsersReadColumn,
                              FigureForm::kGroupedTail, state.stats.UsersRead);
  const JoinBit joined(state.ConferenceNumber);
  ForEachRecord<true>(state, state.UserHandle, record_size, 1, RecordFill::kOverPrevious,
                      [&](const uint8_t*) { TakeUserRecord(state, joined); });
}

}  // namespace

void ScanUserSelections(RunState& state) {
  Console& console = state.console;
  if (state.UserFileName.empty() || !DataFileExists(state, state.UserFileName)) {
    ShowMessageOnRow(console, kStopRow,
                     "UNABLE TO LOCATE ALLUSERS.DAT - check MAKEWILD path info.");
    Shutdown(state, kExitUserFileMissing);
  }
  state.UserHandle = 0;
  state.ErrorText = "ERROR reading ALLUSERS.DAT";
  OpenDataFile(state, state.UserFileName, state.UserHandle);
  ReadRecord(state, state.UserHandle, kHeaderSize, 0);

  const int32_t record_size = DecodeWord(state.access.buffer, kUserRecordSizeOffset);
  // The size is held in a 16-bit signed integer.
  if (record_size > kUserRecordSizeLimit) throw Failure{kValueTooLarge};
  FillRecordBuffer(state.access.buffer, static_cast<size_t>(record_size));
  ReadUserRecords(state, record_size);
  CloseDataFile(state, state.UserHandle);
}

}  // namespace rolstat
