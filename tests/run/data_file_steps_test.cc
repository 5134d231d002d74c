// The data-file steps every reader repeats: ReadRecord's buffer whatever
// the read delivers; records read in place, where a whole record the
// read-ahead window holds is shown to the decoders where it lies, yet the
// buffer reads as if every record had been copied whatever the window does
// next (a refill, a rewind, a close), and every read ends as it ends
// without a window; and a scan's loop (ForEachRecord), which must see the
// same records and leave the same buffer, request and host calls as the
// same reads made one by one through ReadRecord, at every edge of the
// window and of the file.

#include "run/data_file_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/record_buffer.h"
#include "errors/run_end.h"
#include "platform/dos_error_code.h"
#include "support/board_run.h"
#include "support/host_read_files.h"

namespace rolstat {
namespace {

constexpr size_t kWindow = 16;
constexpr char kPath[] = "/board/CONFDESC.DAT";

// A run whose data file, kPath, is read through a small window; `handle` is
// the file as the run first opens it.
struct WindowedRun {
  uint16_t Open() {
    uint16_t opened = 0;
    OpenDataFile(state, "CONFDESC.DAT", opened);
    return opened;
  }
  std::string Text() const {
    return std::string(state.access.buffer.begin(), state.access.buffer.end());
  }
  bool Viewing() const { return state.access.buffer.Viewing(); }
  // Reads `size` bytes at `at`, 4 or more, in place: a read just before
  // them fills the window.
  void ReadInPlaceAt(int size, int32_t at) {
    ASSERT_EQ(ReadRecord(state, handle, size, at - 4), size);
    ASSERT_TRUE(Viewing());
    ASSERT_EQ(ReadRecord(state, handle, size, at), size);
    ASSERT_TRUE(Viewing());
  }

  explicit WindowedRun(HostReadFiles::Reads reads = HostReadFiles::Reads::kWindowed)
      : files(fakes.files, reads, kWindow) {
    fakes.files.AddFile(kPath, "abcdefghijklmnopqrst");
    handle = Open();
  }

  BoardRun fakes;
  HostReadFiles files;
  Platform platform{fakes.terminal, fakes.keyboard,    fakes.speaker, fakes.clock,
                    files,          fakes.environment, fakes.names,   fakes.report};
  RunState state{platform};
  uint16_t handle = 0;
};

std::string BufferText(const RunState& state) {
  return std::string(state.access.buffer.begin(), state.access.buffer.end());
}

TEST(ReadRecord, WhatTheReadDoesNotDeliverIsBlankUnlessReadOverThePrevious) {
  BoardRun run;
  run.files.AddFile("/board/CONFDESC.DAT", "abc");
  uint16_t handle = 0;
  OpenDataFile(run.state, "CONFDESC.DAT", handle);
  ASSERT_NE(handle, 0);
  RecordBuffer& buffer = run.state.access.buffer;

  // Whatever the buffer held before, shorter or longer.
  buffer.assign(600, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 16, 0), 3);
  EXPECT_EQ(BufferText(run.state), "abc" + std::string(13, ' '));
  buffer.assign(4, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 1), 2);
  EXPECT_EQ(BufferText(run.state), "bc" + std::string(6, ' '));
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 600), 0);
  EXPECT_EQ(BufferText(run.state), std::string(8, ' '));

  // Read over the previous record: its bytes stay where nothing came.
  buffer.assign(8, 'x');
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 1, RecordFill::kOverPrevious), 2);
  EXPECT_EQ(BufferText(run.state), "bcxxxxxx");
  CloseDataFile(run.state, handle);
  EXPECT_EQ(handle, 0);
}

TEST(RecordView, ReadOverAViewKeepsThePreviousRecordWhereNothingCame) {
  WindowedRun run;
  uint16_t handle = run.handle;
  RunState& state = run.state;
  FillRecordBuffer(state.access.buffer, 8);
  // The first read fills the window with bytes 4 to 19 and shows them there.
  EXPECT_EQ(ReadRecord(state, handle, 8, 4, RecordFill::kOverPrevious), 8);
  EXPECT_EQ(run.Text(), "efghijkl");
  EXPECT_TRUE(run.Viewing());
  // Held whole: read in place.
  EXPECT_EQ(ReadRecord(state, handle, 8, 10, RecordFill::kOverPrevious), 8);
  EXPECT_EQ(run.Text(), "klmnopqr");
  EXPECT_TRUE(run.Viewing());
  // Past what the window holds: the refill lands where the view pointed,
  // yet the bytes the file's end leaves are the previous record's.
  EXPECT_EQ(ReadRecord(state, handle, 8, 16, RecordFill::kOverPrevious), 4);
  EXPECT_EQ(run.Text(), "qrstopqr");
  EXPECT_FALSE(run.Viewing());
  // With fill the same read leaves blanks.
  EXPECT_EQ(ReadRecord(state, handle, 8, 10), 8);
  EXPECT_EQ(ReadRecord(state, handle, 8, 11), 8);
  EXPECT_TRUE(run.Viewing());
  EXPECT_EQ(ReadRecord(state, handle, 8, 16), 4);
  EXPECT_EQ(run.Text(), "qrst    ");
  CloseDataFile(state, handle);
}

TEST(RecordView, OutlivesNeitherARewindNorAClose) {
  WindowedRun run;
  uint16_t handle = run.handle;
  run.ReadInPlaceAt(4, 5);
  EXPECT_EQ(run.Text(), "fghi");

  // The board rewrites the file shorter; a rewind reads it as it now is,
  // and what it does not deliver is still the record read before.
  run.fakes.files.AddFile(kPath, "XY");
  EXPECT_EQ(ReadRecord(run.state, handle, 4, 0, RecordFill::kOverPrevious), 2);
  EXPECT_EQ(run.Text(), "XYhi");

  run.fakes.files.AddFile(kPath, "0123456789");
  run.ReadInPlaceAt(4, 4);
  // Closing frees the window: the record stays readable.
  CloseDataFile(run.state, handle);
  EXPECT_FALSE(run.Viewing());
  EXPECT_EQ(run.Text(), "4567");

  // A view of one file survives nothing done to another either.
  run.handle = handle = run.Open();
  run.ReadInPlaceAt(4, 4);
  run.fakes.files.AddFile("/board/OTHER.DAT", "yz");
  uint16_t other = 0;
  OpenDataFile(run.state, "OTHER.DAT", other);
  EXPECT_EQ(ReadRecord(run.state, other, 4, 1, RecordFill::kOverPrevious), 1);
  EXPECT_EQ(run.Text(), "z567");
  CloseDataFile(run.state, other);
  CloseDataFile(run.state, handle);
}

struct Read {
  int size;
  int32_t position;
  RecordFill fill;
  bool in_place;            // held whole by the window: shown where it lies
  const char* append = "";  // what the board adds to the file first
};

std::string Outcome(const WindowedRun& run, int count) {
  const FileRequest& request = run.state.access.request;
  const RecordBuffer& buffer = run.state.access.buffer;
  return std::to_string(count) + " [" + std::string(buffer.begin(), buffer.end()) + "] count " +
         std::to_string(request.Count) + " at " + std::to_string(request.Position) + " code " +
         std::to_string(request.ErrorCode) + " operation " + std::to_string(request.Operation);
}

TEST(RecordRead, EveryReadEndsAsItEndsWithoutAWindow) {
  constexpr RecordFill kBlanks = RecordFill::kBlanks;
  constexpr RecordFill kOver = RecordFill::kOverPrevious;
  // clang-format off
  const std::vector<Read> reads = {
      {8, 4, kBlanks, true},              // fills the window with bytes 4 to 19
      {8, 10, kBlanks, true},             // held whole
      {8, 11, kOver, true},               // over the previous record, held
      {4, 12, kOver, false},              // over a longer record: never in place
      {8, 16, kOver, false},              // straddles the window's end and the file's
      {8, 16, kBlanks, true, "uvwxyz"},   // the file grew: read again, by a fill
      {4, 0, kBlanks, true},              // at the start, after a rewind
      {4, 0, kBlanks, true},              // rewound again
      {6, 20, kBlanks, true},
      {6, 24, kBlanks, false},            // the file's end cuts it
      {6, 100, kBlanks, false},           // wholly past the end
      {40, 1, kBlanks, false},            // larger than the window
      {3, 2, kBlanks, true},
      {3, 5, kBlanks, true},              // held by the last fill
  };
  // clang-format on
  WindowedRun one_by_one(HostReadFiles::Reads::kOneByOne);
  WindowedRun windowed;
  for (size_t i = 0; i < reads.size(); ++i) {
    const Read& read = reads[i];
    SCOPED_TRACE("read " + std::to_string(i) + ": " + std::to_string(read.size) + " at " +
                 std::to_string(read.position));
    for (WindowedRun* run : {&one_by_one, &windowed}) {
      run->fakes.files.AppendToFile(kPath, read.append);
    }
    const int expected =
        ReadRecord(one_by_one.state, one_by_one.handle, read.size, read.position, read.fill);
    const int count =
        ReadRecord(windowed.state, windowed.handle, read.size, read.position, read.fill);
    EXPECT_EQ(Outcome(windowed, count), Outcome(one_by_one, expected));
    EXPECT_EQ(windowed.Viewing(), read.in_place);
    EXPECT_FALSE(one_by_one.Viewing());
  }
  CloseDataFile(windowed.state, windowed.handle);
  CloseDataFile(one_by_one.state, one_by_one.handle);
}

TEST(RecordRead, ARunLeavesWhatItsLastRecordsReadLeaves) {
  WindowedRun windowed;
  WindowedRun one_by_one(HostReadFiles::Reads::kOneByOne);
  // The fill at 4 holds bytes 4 to 19: four records of 4.
  const RecordRun run = ReadRecords(windowed.state, windowed.handle, 4, 4, RecordFill::kBlanks, 9);
  EXPECT_EQ(run.records, 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(run.first), 16), "efghijklmnopqrst");
  ASSERT_EQ(ReadRecord(one_by_one.state, one_by_one.handle, 4, 16), 4);
  EXPECT_EQ(Outcome(windowed, 4), Outcome(one_by_one, 4));
  // The file position stands after the run's last record: a read where
  // the file stands meets the end.
  for (WindowedRun* each : {&windowed, &one_by_one}) {
    each->state.access.request.Position = 0;
    each->state.access.request.Count = 4;
    TransferAt(each->state.access, each->handle);
  }
  EXPECT_EQ(Outcome(windowed, 0), Outcome(one_by_one, 0));
  EXPECT_EQ(windowed.state.access.request.Count, 0);
  // At most `most`.
  EXPECT_EQ(ReadRecords(windowed.state, windowed.handle, 4, 4, RecordFill::kBlanks, 2).records, 2);
  EXPECT_EQ(windowed.Text(), "ijkl");
  EXPECT_EQ(windowed.state.access.request.Position, 8);
}

TEST(RecordRead, WithoutAWindowARunIsOneRecordAHostRead) {
  BoardRun run;
  run.files.AddFile(kPath, "abcdefghij");
  uint16_t handle = 0;
  OpenDataFile(run.state, "CONFDESC.DAT", handle);
  const RecordRun first = ReadRecords(run.state, handle, 4, 4, RecordFill::kBlanks, 100);
  EXPECT_EQ(first.records, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.first), 4), "efgh");
  EXPECT_EQ(ReadRecords(run.state, handle, 4, 8, RecordFill::kBlanks, 100).records, 0);
  EXPECT_EQ(std::string(run.state.access.buffer.begin(), run.state.access.buffer.end()), "ij  ");
  EXPECT_EQ(run.files.Log().back(), "Read /board/CONFDESC.DAT at 8 count 4");
  CloseDataFile(run.state, handle);
}

// A scan of a file, from record `first` to the first one cut short, as
// the scans read their files; the board may rewrite the file before record
// `change_at` is read.
struct ScanCase {
  const char* name;
  size_t window;
  std::string bytes;
  int size;
  RecordFill fill;
  int32_t first;
  int32_t change_at = -1;
  std::string changed = "";  // the file's bytes from then on
  int64_t bad_byte = -1;     // a byte no host read gets past
};

struct ScanOutcome {
  std::vector<std::string> records;  // the bytes of each record taken
  std::string in_buffer;             // and of each as the buffer showed it
  std::string end;                   // the buffer and request after the last
  std::vector<std::string> host_calls;
};

// The scan of `c` over a file of its own: by the scans' loop, ForEachRecord
// (`loop`), or by ReadRecord record after record.
ScanOutcome Scan(const ScanCase& c, bool loop) {
  BoardRun fakes;
  HostReadFiles files{fakes.files, HostReadFiles::Reads::kWindowed, c.window};
  Platform platform{fakes.terminal, fakes.keyboard,    fakes.speaker, fakes.clock,
                    files,          fakes.environment, fakes.names,   fakes.report};
  RunState state{platform};
  fakes.files.AddFile(kPath, c.bytes);
  if (c.bad_byte >= 0) files.SetBadByte(kPath, c.bad_byte, kDosDeviceFault, false);
  uint16_t handle = 0;
  OpenDataFile(state, "CONFDESC.DAT", handle);
  FillRecordBuffer(state.access.buffer, static_cast<size_t>(c.size));
  ScanOutcome seen;
  int32_t r = c.first;
  // The board writes between two records, before record change_at.
  auto change_before = [&](int32_t record) {
    if (record == c.change_at) fakes.files.AddFile(kPath, c.changed);
  };
  try {
    change_before(r);
    if (loop) {
      ForEachRecord<true>(state, handle, c.size, c.first, c.fill, [&](const uint8_t* record) {
        seen.records.emplace_back(reinterpret_cast<const char*>(record),
                                  static_cast<size_t>(c.size));
        seen.in_buffer += BufferText(state) + "|";
        change_before(++r);
      });
    } else {
      while (ReadRecord(state, handle, c.size, r * c.size, c.fill) == c.size) {
        seen.records.push_back(BufferText(state));
        seen.in_buffer += BufferText(state) + "|";
        change_before(++r);
      }
    }
  } catch (const RunEnd&) {
    seen.end = "ended: ";
  }
  const FileRequest& request = state.access.request;
  seen.end += "[" + BufferText(state) + "] count " + std::to_string(request.Count) + " at " +
              std::to_string(request.Position) + " code " + std::to_string(request.ErrorCode) +
              " operation " + std::to_string(request.Operation);
  seen.host_calls = fakes.files.Log();
  return seen;
}

TEST(ForEachRecord, SeesAndLeavesWhatTheRecordsReadOneByOneDo) {
  std::string bytes;
  for (int i = 0; i < 64; ++i) bytes += static_cast<char>('!' + i);
  constexpr RecordFill kBlanks = RecordFill::kBlanks;
  constexpr RecordFill kOver = RecordFill::kOverPrevious;
  // clang-format off
  const ScanCase cases[] = {
      {"RunsToTheFilesEnd",           16, bytes,               4, kBlanks, 1},
      {"RecordsAcrossTheWindowsEdge", 16, bytes,               5, kBlanks, 1},
      {"ReadOverThePrevious",         16, bytes,               4, kOver,   1},
      {"ACutRecordAtTheEnd",          16, bytes.substr(0, 42), 4, kOver,   2},
      {"FromARecordPartWay",          16, bytes,               3, kBlanks, 7},
      {"RecordsLargerThanTheWindow",  16, bytes,               20, kBlanks, 1},
      {"TheFileGrows",                16, bytes.substr(0, 30), 4, kBlanks, 1, 5, bytes},
      {"TheFileShrinks",              16, bytes,               4, kBlanks, 1, 3, bytes.substr(0, 22)},
      {"AFillFails",                  16, bytes,               4, kBlanks, 1, -1, "", 37},
      {"ABadByteInTheFirstFill",      16, bytes,               4, kBlanks, 1, -1, "", 9},
  };
  // clang-format on
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScanOutcome loop = Scan(c, true);
    const ScanOutcome one_by_one = Scan(c, false);
    EXPECT_EQ(loop.records, one_by_one.records);
    EXPECT_EQ(loop.in_buffer, one_by_one.in_buffer);
    EXPECT_EQ(loop.end, one_by_one.end);
    EXPECT_EQ(loop.host_calls, one_by_one.host_calls);
    EXPECT_FALSE(one_by_one.records.empty());
  }
}

}  // namespace
}  // namespace rolstat
