// Whole runs whose data files are read as a host side reads them, through
// the read-ahead window over a positioned read with a disk's faults. A bad
// sector must end the run exactly where one read per record ends it, and
// reads that fall short must change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_sequence.h"
#include "platform/dos_error_code.h"
#include "support/board_run.h"
#include "support/example_board.h"
#include "support/host_read_files.h"

namespace rolstat {
namespace {

// Large enough for conference 7's last-read word at bytes 900-901.
constexpr int kRecordSize = 1000;
// Small, and no multiple of the blocks or records, so that the example
// board spans many windows and records straddle their ends.
constexpr size_t kWindow = 3000;

// A BoardRun's fakes and board, read through HostReadFiles.
struct HostReadRun {
  explicit HostReadRun(HostReadFiles::Reads reads, size_t window = kWindow)
      : files(fakes.files, reads, window) {
    fakes.Install(ReportExampleBoard(kRecordSize));
  }
  int Run() {
    state.argument_text = "7";
    return RunSequence(state);
  }

  BoardRun fakes;
  HostReadFiles files;
  Platform platform{fakes.terminal, fakes.keyboard,    fakes.speaker, fakes.clock,
                    files,          fakes.environment, fakes.names,   fakes.report};
  RunState state{platform};
};

void ExpectSameEnd(const RunState& run, const FakeReportOutput& report, const BoardRun& reference) {
  const Screen& screen = run.console.screen;
  const Screen& expected = reference.state.console.screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(screen.cells[row - 1], expected.cells[row - 1]) << "row " << row;
  }
  EXPECT_EQ(screen.row, expected.row);
  EXPECT_EQ(screen.column, expected.column);
  EXPECT_EQ(report.created(), reference.report.created());
  EXPECT_EQ(report.bytes(), reference.report.bytes());
  EXPECT_FALSE(report.IsOpen());
}

struct BadSector {
  const char* name;
  const char* path;
  int64_t bad_byte;
  // The one read per record that meets it, as the fake logs it.
  const char* failing_read;
  // What the run shows or reports before it gets there.
  const char* reached;
};

const BadSector kBadSectors[] = {
    {"DescriptionRecord", "/board/CONFDESC.DAT", 7 * 600 + 519,
     "Read /board/CONFDESC.DAT at 4200 count 600", "Reading Conference Data: 007"},
    {"FirstMessageBlock", "/board/MSGS/MSG007.DAT", 512 + 3,
     "Read /board/MSGS/MSG007.DAT at 512 count 512", "007  Programming Languages"},
    {"MessageBlockDeepInTheFile", "/board/MSGS/MSG007.DAT", 100 * 512 + 187,
     "Read /board/MSGS/MSG007.DAT at 51200 count 512", "1207    1295   03/14/93"},
    {"UserHeader", "/board/USERS/ALLUSERS.DAT", 12, "Read /board/USERS/ALLUSERS.DAT at -1 count 16",
     "LIST OF USERS JOINED TO CONFERENCE # 007"},
    {"UserRecord", "/board/USERS/ALLUSERS.DAT", 5 * kRecordSize + 678,
     "Read /board/USERS/ALLUSERS.DAT at 5000 count 1000", "Ed Franklin                 1100"},
};

TEST(ReadFault, ABadSectorEndsTheRunWhereOneReadPerRecordEndsIt) {
  for (const BadSector& sector : kBadSectors) {
    for (const bool whole_call : {false, true}) {
      SCOPED_TRACE(std::string(sector.name) +
                   (whole_call ? ", the whole call fails" : ", bytes before it delivered"));
      BoardRun reference;
      reference.Install(ReportExampleBoard(kRecordSize));
      reference.files.FailFirst(sector.failing_read, kDosDeviceFault);
      ASSERT_EQ(reference.Run("7"), kExitFileError);

      HostReadRun run(HostReadFiles::Reads::kWindowed);
      run.files.SetBadByte(sector.path, sector.bad_byte, kDosDeviceFault, whole_call);
      ASSERT_EQ(run.Run(), kExitFileError);
      ExpectSameEnd(run.state, run.fakes.report, reference);
      std::string shown = run.fakes.report.bytes();
      for (int row = 1; row <= kScreenRows; ++row) shown += reference.Row(row);
      EXPECT_NE(shown.find(sector.reached), std::string::npos) << sector.reached;
      EXPECT_EQ(run.fakes.files.OpenCount(), reference.files.OpenCount());
      EXPECT_EQ(run.fakes.terminal.finishes(), 1);
    }
  }
}

TEST(ReadFault, ReadsThatFallShortChangeNothing) {
  BoardRun reference;
  reference.Install(ReportExampleBoard(kRecordSize));
  ASSERT_EQ(reference.Run("7"), kExitComplete);
  for (const HostReadFiles::Reads reads :
       {HostReadFiles::Reads::kWindowed, HostReadFiles::Reads::kOneByOne}) {
    SCOPED_TRACE(reads == HostReadFiles::Reads::kWindowed ? "windowed" : "one by one");
    HostReadRun run(reads);
    run.files.LimitDeliveries({1, 7, 300, 511});
    ASSERT_EQ(run.Run(), kExitComplete);
    ExpectSameEnd(run.state, run.fakes.report, reference);
  }
}

// The scans take the blocks and records a window holds in runs: whatever
// the window's size against the blocks, the records and the files, the run
// ends as one read per record ends it.
TEST(ReadFault, EveryWindowSizeEndsTheRunAsOneReadPerRecord) {
  BoardRun reference;
  reference.Install(ReportExampleBoard(kRecordSize));
  ASSERT_EQ(reference.Run("7"), kExitComplete);
  for (const size_t window :
       {size_t{600}, size_t{1024}, size_t{2500}, size_t{4096}, size_t{256 * 1024}}) {
    SCOPED_TRACE("window " + std::to_string(window));
    HostReadRun run(HostReadFiles::Reads::kWindowed, window);
    ASSERT_EQ(run.Run(), kExitComplete);
    ExpectSameEnd(run.state, run.fakes.report, reference);
    EXPECT_EQ(run.fakes.files.OpenCount(), reference.files.OpenCount());
  }
}

}  // namespace
}  // namespace rolstat
