#include "report/scan_message_base.h"

#include <cstdint>
#include <string>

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
// the colours the scan set. The highest number, which rises at nearly every
// header, is read from the statistics; `high_risen_at` is the active count
// at its last rise, the last change a header makes.
struct TableFigures {
  TableFigures(Console& console, const ConferenceStats& stats)
      : active(TableLiveFigure(console, TableColumn::kActive, stats.ActiveCount)),
        low(TableLiveFigure(console, TableColumn::kLow)),
        high(TableLiveFigure(console, TableColumn::kHigh, stats.HighestNumber, high_risen_at)),
        oldest(TableLiveFigure(console, TableColumn::kOldDate)),
        newest(TableLiveFigure(console, TableColumn::kNewDate)) {}
  int32_t high_risen_at = 0;
  LiveFigure active, low, high, oldest, newest;
};

// A little-endian word of a block, at an offset that lies inside it.
int32_t BlockWord(const uint8_t* block, size_t offset) {
  return block[offset] | (block[offset + 1] << 8);
}
static_assert(kHeaderMarkerOffset + 2 <= kMessageBlockSize &&
              kMessageNumberOffset + 2 <= kMessageBlockSize &&
              kMessageDateOffset + 2 <= kMessageBlockSize &&
              kMessageStatusOffset + 2 <= kMessageBlockSize);

// The first values of the scan's dates, which only a header's date replaces.
constexpr int32_t kNoOldestDate = 65535;
constexpr int32_t kNoNewestDate = 0;

// The texts of the oldest and newest dates, made once from the dates when
// the scan ends, however it ends; a date no header set has none. (Their
// figures make theirs only when shown, so a new date costs no text.)
class DateTexts {
 public:
  explicit DateTexts(ConferenceStats& stats) : stats_(stats) {}
  DateTexts(const DateTexts&) = delete;
  DateTexts& operator=(const DateTexts&) = delete;
  ~DateTexts() {
    if (stats_.OldestDate != kNoOldestDate) Put(stats_.OldestDate, stats_.OldestDateText);
    if (stats_.NewestDate != kNoNewestDate) Put(stats_.NewestDate, stats_.NewestDateText);
  }

 private:
  // Eight characters fit a string's own room: no allocation, nothing thrown.
  static void Put(int32_t date, std::string& text) {
    const DayText day = DayNumberDateText(date);
    text.assign(day.data(), day.size());
  }
  ConferenceStats& stats_;
};

// One candidate header, a whole block of kBlockSize bytes: counts it when
// active and updates the figures that change. Inlined into the block loops,
// so that a header costs no call.
[[gnu::always_inline]] inline void TakeMessageHeader(RunState& state, TableFigures& figures,
                                                     const uint8_t* block) {
  ConferenceStats& stats = state.stats;
  if (BlockWord(block, kHeaderMarkerOffset) != 0) return;
  if ((BlockWord(block, kMessageStatusOffset) & kStatusInactiveBit) != 0) return;

  // One at most a block read, and a block is read only where its file
  // position fits 32 bits (ForEachRecord checks it): fewer than 2^25 in all.
  ++stats.ActiveCount;

  const int32_t date = BlockWord(block, kMessageDateOffset);
  if (date < stats.OldestDate && date > state.EarliestDateBound) {
    stats.OldestDate = date;
    figures.oldest.Set(date);
  }
  if (date > stats.NewestDate && date < state.LatestDateBound) {
    stats.NewestDate = date;
    figures.newest.Set(date);
  }

  const int32_t number = BlockWord(block, kMessageNumberOffset);
  if (number < stats.LowestNumber) {
    stats.LowestNumber = number;
    figures.low.Set(number);
  }
  if (number > stats.HighestNumber) {
    stats.HighestNumber = number;
    figures.high_risen_at = stats.ActiveCount;
  }
}

void ScanBlocks(RunState& state) {
  ConferenceStats& stats = state.stats;
  state.MessageHandle = 0;
  state.ErrorText = "ERROR reading " + state.MessageFileName;
  OpenDataFile(state, state.MessageFileName, state.MessageHandle);
  // Block 1 only has to be there for the scan to start.
  if (ReadRecord(state, state.MessageHandle, kBlockSize, kBlockSize) < kBlockSize) return;
  stats.OldestDate = kNoOldestDate;
  stats.NewestDate = kNoNewestDate;
  stats.LowestNumber = 65535;
  stats.HighestNumber = 0;
  const DateTexts date_texts(stats);
  TableFigures figures(state.console, stats);
  ForEachRecord<false>(state, state.MessageHandle, kBlockSize,
                       static_cast<int32_t>(kFirstHeaderBlock), RecordFill::kBlanks,
                       [&](const uint8_t* block) { TakeMessageHeader(state, figures, block); });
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
