// A scan's reads through RecordReader, which takes the records the
// read-ahead window holds straight from it, against the same reads made one
// by one through ReadRecord: at every edge of the window and of the file,
// the two must leave the same buffer, request and host calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/data_file_steps.h"
#include "support/board_run.h"
#include "support/host_read_files.h"

namespace rolstat {
namespace {

constexpr size_t kWindow = 16;
constexpr char kPath[] = "/board/CONFDESC.DAT";

struct Read {
  int size;
  int32_t position;
  RecordFill fill;
  const char* append = "";  // what the board adds to the file first
};

// A run whose data file is read through a small window.
struct WindowedRun {
  WindowedRun() {
    fakes.files.AddFile(kPath, "abcdefghijklmnopqrst");
    OpenDataFile(state, "CONFDESC.DAT", handle);
  }

  BoardRun fakes;
  HostReadFiles files{fakes.files, HostReadFiles::Reads::kWindowed, kWindow};
  Platform platform{fakes.terminal, fakes.keyboard, fakes.speaker,     fakes.clock,
                    files,          fakes.environment, fakes.names, fakes.report};
  RunState state{platform};
  uint16_t handle = 0;
};

std::string Outcome(const WindowedRun& run, int count) {
  const FileRequest& request = run.state.access.request;
  const RecordBuffer& buffer = run.state.access.buffer;
  return std::to_string(count) + " [" + std::string(buffer.begin(), buffer.end()) + "] count " +
         std::to_string(request.Count) + " at " + std::to_string(request.Position) + " code " +
         std::to_string(request.ErrorCode) + " operation " + std::to_string(request.Operation);
}

TEST(RecordReader, EveryReadEndsAsReadRecordEndsIt) {
  constexpr RecordFill kBlanks = RecordFill::kBlanks;
  constexpr RecordFill kOver = RecordFill::kOverPrevious;
  const std::vector<Read> reads = {
      {8, 4, kBlanks},            // fills the window with bytes 4 to 19
      {8, 10, kBlanks},           // held whole: in place
      {8, 11, kOver},             // over the previous record, held
      {4, 12, kOver},             // over a longer record: never in place
      {8, 16, kOver},             // straddles the window's end and the file's
      {8, 16, kBlanks, "uvwxyz"}, // the file grew: read again
      {4, 0, kBlanks},            // at the start, after a rewind
      {4, 0, kBlanks},            // rewound again
      {6, 20, kBlanks},
      {6, 24, kBlanks},           // the file's end cuts it
      {6, 100, kBlanks},          // wholly past the end
      {40, 1, kBlanks},           // larger than the window
      {3, 2, kBlanks},
      {3, 5, kBlanks},            // held by the last fill
  };
  WindowedRun one_by_one;
  WindowedRun scan;
  RecordReader reader(scan.state, scan.handle);
  int in_place = 0;
  for (size_t i = 0; i < reads.size(); ++i) {
    const Read& read = reads[i];
    SCOPED_TRACE("read " + std::to_string(i) + ": " + std::to_string(read.size) + " at " +
                 std::to_string(read.position));
    for (WindowedRun* run : {&one_by_one, &scan}) run->fakes.files.AppendToFile(kPath, read.append);
    const int expected = ReadRecord(one_by_one.state, one_by_one.handle, read.size, read.position, read.fill);
    const int count = reader.Read(read.size, read.position, read.fill);
    EXPECT_EQ(Outcome(scan, count), Outcome(one_by_one, expected));
    EXPECT_EQ(scan.state.access.buffer.Viewing(), one_by_one.state.access.buffer.Viewing());
    if (scan.state.access.buffer.Viewing()) ++in_place;
    EXPECT_EQ(scan.fakes.files.Log(), one_by_one.fakes.files.Log());
  }
  EXPECT_GE(in_place, 3);
  CloseDataFile(scan.state, scan.handle);
  CloseDataFile(one_by_one.state, one_by_one.handle);
  EXPECT_EQ(scan.fakes.files.Log(), one_by_one.fakes.files.Log());
}

TEST(RecordReader, WithoutAWindowEveryReadIsReadRecords) {
  BoardRun run;
  run.files.AddFile(kPath, "abcdefghij");
  uint16_t handle = 0;
  OpenDataFile(run.state, "CONFDESC.DAT", handle);
  RecordReader reader(run.state, handle);
  EXPECT_EQ(reader.Read(4, 4), 4);
  EXPECT_EQ(reader.Read(4, 8), 2);
  EXPECT_EQ(std::string(run.state.access.buffer.begin(), run.state.access.buffer.end()), "ij  ");
  EXPECT_EQ(run.files.Log().back(), "Read /board/CONFDESC.DAT at 8 count 4");
  CloseDataFile(run.state, handle);
}

}  // namespace
}  // namespace rolstat
