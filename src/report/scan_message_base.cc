#include "report/scan_message_base.h"

#include "console/conference_table.h"
#include "console/frame.h"
#include "console/live_figure.h"
#include "data/layouts.h"
#include "data/record_buffer.h"
#include "errors/failure.h"
#include "report/screen_table.h"
#include "run/data_file_steps.h"
#include "values/calendar.h"

namespace rolstat {
namespace {

constexpr int kDescSize = static_cast<int>(kDescRecordSize);
constexpr int kBlockSize = static_cast<int>(kMessageBlockSize);

// The figures of the table row while the blocks are scanned, in
// the colours the scan set.
struct TableFigures {
  explicit TableFigures(Console& console)
      : active(TableLiveFigure(console, TableColumn::kActive)),
        low(TableLiveFigure(console, TableColumn::kLow)),
        high(TableLiveFigure(console, TableColumn::kHigh)),
        oldest(TableLiveFigure(console, TableColumn::kOldDate)),
        newest(TableLiveFigure(console, TableColumn::kNewDate)) {}
  LiveFigure active, low, high, oldest, newest;
};

// One candidate header in RecordBuffer: counts it when active and updates
// the figures that change.
void TakeMessageHeader(RunState& state, TableFigures& figures) {
  const RecordBuffer& block = state.access.buffer;
  ConferenceStats& stats = state.stats;
  if (DecodeWord(block, kHeaderMarkerOffset) != 0) return;
  if ((DecodeWord(block, kMessageStatusOffset) & kStatusInactiveBit) != 0) return;

  stats.ActiveCount = CheckedAdd(stats.ActiveCount, 1);
  figures.active.Set(stats.ActiveCount);

  const int32_t date = DecodeWord(block, kMessageDateOffset);
  if (date < stats.OldestDate && date > state.EarliestDateBound) {
    stats.OldestDate = date;
    stats.OldestDateText = DayNumberToText(state.calendar, date);
    figures.oldest.SetText(stats.OldestDateText);
  }
  if (date > stats.NewestDate && date < state.LatestDateBound) {
    stats.NewestDate = date;
    stats.NewestDateText = DayNumberToText(state.calendar, date);
    figures.newest.SetText(stats.NewestDateText);
  }

  const int32_t number = DecodeWord(block, kMessageNumberOffset);
  if (number < stats.LowestNumber) {
    stats.LowestNumber = number;
    figures.low.Set(number);
  }
  if (number > stats.HighestNumber) {
    stats.HighestNumber = number;
    figures.high.Set(number);
  }
}

void ScanBlocks(RunState& state) {
  ConferenceStats& stats = state.stats;
  state.MessageHandle = 0;
  state.ErrorText = "ERROR reading " + state.MessageFileName;
  OpenDataFile(state, state.MessageFileName, state.MessageHandle);
  RecordReader blocks(state, state.MessageHandle);
  // Block 1 only has to be there for the scan to start.
  if (blocks.Read(kBlockSize, kBlockSize) < kBlockSize) return;
  stats.OldestDate = 65535;
  stats.NewestDate = 0;
  stats.LowestNumber = 65535;
  stats.HighestNumber = 0;
  TableFigures figures(state.console);
  for (int32_t k = static_cast<int32_t>(kFirstHeaderBlock);; k = CheckedAdd(k, 1)) {
    const int32_t position = CheckedMultiply(k, kBlockSize);
    if (blocks.Read(kBlockSize, position) < kBlockSize) return;
    TakeMessageHeader(state, figures);
    KeepScreenCurrent(state.console);
  }
}

// The description record, then the message file block by block; returns
// early wherever the scan ends (a record cut short, no message path, no
// message file).
void ReadConference(RunState& state) {
  ConferenceStats& stats = state.stats;
  Console& console = state.console;
  state.DescHandle = 0;
  state.ErrorText = "ERROR reading CONFDESC.DAT";
  OpenDataFile(state, state.DescFileName, state.DescHandle);
  const int32_t position = CheckedMultiply(int32_t{state.ConferenceNumber}, kDescSize);
  // A record cut short leaves the conference existing but empty.
  if (ReadRecord(state, state.DescHandle, kDescSize, position) < kDescSize) return;

  stats.Description = DecodeText(state.access.buffer, kDescriptionOffset, kDescriptionMaximum).text;
  SetColours(console, kWorkingColours);
  WriteTableStart(console, state.ConfCode, stats.Description);

  const std::string path =
      DecodeText(state.access.buffer, kMessagePathOffset, kMessagePathMaximum).text;
  if (path.empty()) {
    state.ConferenceMissing = true;
    return;
  }
  state.MessageFileName = path + "MSG" + state.ConfCode + ".DAT";
  if (!DataFileExists(state, state.MessageFileName)) {
    state.ConferenceMissing = true;
    return;
  }
  ScanBlocks(state);
}

}  // namespace

void ScanMessageBase(RunState& state) {
  ReadConference(state);
  CloseDataFile(state, state.MessageHandle);
  state.MessageFileName.clear();
  CloseDataFile(state, state.DescHandle);
}

}  // namespace rolstat
