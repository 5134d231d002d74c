#include "report/scan_user_selections.h"

#include "console/frame.h"
#include "console/live_figure.h"
#include "data/layouts.h"
#include "data/record_buffer.h"
#include "errors/failure.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "run/data_file_steps.h"
#include "run/shutdown.h"

namespace rolstat {
namespace {

constexpr int kHeaderSize = static_cast<int>(kUserHeaderSize);

void TakeJoinedUser(RunState& state) {
  const RecordBuffer& record = state.access.buffer;
  ConferenceStats& stats = state.stats;
  const DecodedTextView name = DecodeTextInPlace(record, kUserNameOffset, kUserNameMaximum);
  const int32_t last_read =
      DecodeWord(record, kLastReadTableOffset +
                             kLastReadEntrySize * static_cast<size_t>(state.ConferenceNumber));
  ReportText(state, UserEntryText(name.text, name.length, last_read));
  stats.JoinedCount = CheckedAdd(stats.JoinedCount, 1);
  // Two entries to a line.
  if (stats.JoinedCount % 2 == 0) {
    ReportLine(state);
  } else {
    ReportText(state, "        ");
  }
  if (last_read < stats.LowestNumber) stats.IgnoringCount = CheckedAdd(stats.IgnoringCount, 1);
  stats.TotalHigh = CheckedAdd(stats.TotalHigh, int64_t{stats.HighestNumber});
  stats.TotalLastRead = CheckedAdd(stats.TotalLastRead, int64_t{last_read});
}

bool IsJoined(const RecordBuffer& record, int conference) {
  const int32_t bits = DecodeByte(record, kJoinBitmapOffset + static_cast<size_t>(conference / 8));
  return (bits & (1 << (conference % 8))) != 0;
}

// The record loop, from record 1 to the first one cut short. The count of
// records read is shown in the user scan's line (UsersReadText), in the
// colours then in force.
void ReadUserRecords(RunState& state, RecordReader& users, int32_t record_size) {
  Console& console = state.console;
  LiveFigure users_read(console, kUserScanRow, kUsersReadColumn, FigureForm::kGroupedTail);
  for (int32_t r = 1;; r = CheckedAdd(r, 1)) {
    const int32_t position = CheckedMultiply(r, record_size);
    if (users.Read(record_size, position, RecordFill::kOverPrevious) < record_size) return;
    const RecordBuffer& record = state.access.buffer;
    if (DecodeLong(record, kUserMarkerOffset) == 0) {
      state.stats.UsersRead = CheckedAdd(state.stats.UsersRead, 1);
      users_read.Set(state.stats.UsersRead);
      if (IsJoined(record, state.ConferenceNumber)) TakeJoinedUser(state);
    }
    KeepScreenCurrent(console);
  }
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
  RecordReader users(state, state.UserHandle);
  users.Read(kHeaderSize, 0);

  const int32_t record_size = DecodeWord(state.access.buffer, kUserRecordSizeOffset);
  // The size is held in a 16-bit signed integer.
  if (record_size > kUserRecordSizeLimit) throw Failure{kValueTooLarge};
  FillRecordBuffer(state.access.buffer, static_cast<size_t>(record_size));
  ReadUserRecords(state, users, record_size);
  CloseDataFile(state, state.UserHandle);
}

}  // namespace rolstat
