// Records read in place: a whole record the read-ahead window holds is shown
// to the decoders where it lies. Whatever the window does next (a refill, a
// rewind, a close), the buffer must read as if every record had been copied.

#include <gtest/gtest.h>

#include <string>

#include "data/record_buffer.h"
#include "run/data_file_steps.h"
#include "support/board_run.h"
#include "support/host_read_files.h"

namespace rolstat {
namespace {

constexpr size_t kWindow = 16;
constexpr char kPath[] = "/board/CONFDESC.DAT";

// A run's state whose data files are read through a small window.
struct WindowedRun {
  WindowedRun() { fakes.files.AddFile(kPath, "abcdefghijklmnopqrst"); }

  uint16_t Open() {
    uint16_t handle = 0;
    OpenDataFile(state, "CONFDESC.DAT", handle);
    return handle;
  }
  std::string Text() const { return std::string(state.access.buffer.begin(), state.access.buffer.end()); }
  bool Viewing() const { return state.access.buffer.Viewing(); }
  // Reads `size` bytes at `at`, 4 or more, in place: a read just before
  // them fills the window.
  void ReadInPlaceAt(uint16_t handle, int size, int32_t at) {
    ASSERT_EQ(ReadRecord(state, handle, size, at - 4), size);
    ASSERT_EQ(ReadRecord(state, handle, size, at), size);
    ASSERT_TRUE(Viewing());
  }

  BoardRun fakes;
  HostReadFiles files{fakes.files, HostReadFiles::Reads::kWindowed, kWindow};
  Platform platform{fakes.terminal, fakes.keyboard, fakes.speaker,     fakes.clock,
                    files,          fakes.environment, fakes.names, fakes.report};
  RunState state{platform};
};

TEST(RecordView, ReadOverAViewKeepsThePreviousRecordWhereNothingCame) {
  WindowedRun run;
  uint16_t handle = run.Open();
  FillRecordBuffer(run.state.access.buffer, 8);
  // The first read fills the window with bytes 4 to 19 and copies.
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 4, RecordFill::kOverPrevious), 8);
  EXPECT_EQ(run.Text(), "efghijkl");
  EXPECT_FALSE(run.Viewing());
  // Held whole: read in place.
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 10, RecordFill::kOverPrevious), 8);
  EXPECT_EQ(run.Text(), "klmnopqr");
  EXPECT_TRUE(run.Viewing());
  // Past what the window holds: the refill lands where the view pointed,
  // yet the bytes the file's end leaves are the previous record's.
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 16, RecordFill::kOverPrevious), 4);
  EXPECT_EQ(run.Text(), "qrstopqr");
  EXPECT_FALSE(run.Viewing());
  // With fill the same read leaves blanks.
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 10), 8);
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 11), 8);
  EXPECT_TRUE(run.Viewing());
  EXPECT_EQ(ReadRecord(run.state, handle, 8, 16), 4);
  EXPECT_EQ(run.Text(), "qrst    ");
  CloseDataFile(run.state, handle);
}

TEST(RecordView, OutlivesNeitherARewindNorAClose) {
  WindowedRun run;
  uint16_t handle = run.Open();
  run.ReadInPlaceAt(handle, 4, 5);
  EXPECT_EQ(run.Text(), "fghi");

  // The board rewrites the file shorter; a rewind reads it as it now is,
  // and what it does not deliver is still the record read before.
  run.fakes.files.AddFile(kPath, "XY");
  EXPECT_EQ(ReadRecord(run.state, handle, 4, 0, RecordFill::kOverPrevious), 2);
  EXPECT_EQ(run.Text(), "XYhi");

  run.fakes.files.AddFile(kPath, "0123456789");
  run.ReadInPlaceAt(handle, 4, 4);
  // Closing frees the window: the record stays readable.
  CloseDataFile(run.state, handle);
  EXPECT_FALSE(run.Viewing());
  EXPECT_EQ(run.Text(), "4567");

  // A view of one file survives nothing done to another either.
  handle = run.Open();
  run.ReadInPlaceAt(handle, 4, 4);
  run.fakes.files.AddFile("/board/OTHER.DAT", "yz");
  uint16_t other = 0;
  OpenDataFile(run.state, "OTHER.DAT", other);
  EXPECT_EQ(ReadRecord(run.state, other, 4, 1, RecordFill::kOverPrevious), 1);
  EXPECT_EQ(run.Text(), "z567");
  CloseDataFile(run.state, other);
  CloseDataFile(run.state, handle);
}

TEST(RecordView, WritingTakesTheBytesOverAndLeavesTheHostsAlone) {
  uint8_t host[] = {'a', 'b', 'c'};
  RecordBuffer buffer(5, 'x');
  buffer.View(host, sizeof host);
  EXPECT_EQ(buffer.size(), 3u);
  const RecordBuffer copy = buffer;
  EXPECT_FALSE(copy.Viewing());
  buffer[1] = 'B';
  BlankFrom(buffer, 2);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "aB ");
  EXPECT_EQ(std::string(host, host + 3), "abc");
  EXPECT_EQ(std::string(copy.begin(), copy.end()), "abc");
}

}  // namespace
}  // namespace rolstat
