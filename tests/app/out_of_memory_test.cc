// Memory running out within a whole run: a report whose calls throw
// std::bad_alloc where the test asks, as an allocation inside them would.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "fakes/fake_report_output.h"
#include "support/board_run.h"
#include "support/small_board.h"

namespace rolstat {
namespace {

// The bytes of a FakeReportOutput; write `failing_write` (1 for the first)
// runs out of memory.
class MemoryShortReport final : public ReportOutput {
 public:
  explicit MemoryShortReport(int failing_write) : failing_write_(failing_write) {}
  int Create(const std::string& name) override { return file_.Create(name); }
  int Write(std::string_view bytes) override {
    if (++writes_ == failing_write_) throw std::bad_alloc();
    return file_.Write(bytes);
  }
  // A text made in place counts as a write when it is committed.
  char* ReserveElsewhere(size_t size) override { return file_.Reserve(size); }
  int CommitElsewhere(size_t made) override {
    if (++writes_ == failing_write_) throw std::bad_alloc();
    return file_.Commit(made);
  }
  int Flush() override { return 0; }
  int Close() override { return file_.Close(); }
  bool IsOpen() const override { return file_.IsOpen(); }
  int ConfirmName() override { return file_.ConfirmName(); }
  bool InUse() const override { return file_.InUse(); }

  const FakeReportOutput& file() const { return file_; }
  int writes() const { return writes_; }

 private:
  FakeReportOutput file_;
  int failing_write_;
  int writes_ = 0;
};

int WritesOfACompleteRun() {
  MemoryShortReport report(0);
  BoardRun run(report);
  run.Install(SmallBoard{}.Build());
  return run.Run("3") == kExitComplete ? report.writes() : -1;
}

// The fatal-error screen with failure 7, naming the file being read; the
// report closed with what was written before.
TEST(OutOfMemoryEnd, AFailedAllocationEndsOnTheFatalErrorScreenWithFailureSeven) {
  const int writes = WritesOfACompleteRun();
  ASSERT_GT(writes, 2);
  for (const int failing : {1, writes}) {
    MemoryShortReport report(failing);
    BoardRun run(report);
    run.Install(SmallBoard{}.Build());
    EXPECT_EQ(run.Run("3"), kExitFatalError) << failing;
    const std::string text = failing == 1 ? "Not enough memory while reading MSGS\\MSG003.DAT"
                                          : "Not enough memory while reading ALLUSERS.DAT";
    EXPECT_CENTRED(run, 20, text);
    EXPECT_CENTRED(run, 21, " ++ TRACEBACK: 7");
    EXPECT_CENTRED(run, 22, ">>PLEASE WRITE DOWN THE ERROR INFORMATION<<");
    EXPECT_EQ(run.terminal.stop_reason(), text + " (failure 7)");
    EXPECT_EQ(run.speaker.tones(), (std::vector<Tone>{{660, 2}, {550, 2}}));
    EXPECT_FALSE(report.IsOpen()) << failing;
    EXPECT_EQ(report.file().bytes().empty(), failing == 1) << failing;
    EXPECT_EQ(report.writes(), failing) << "nothing written after the failure";
    EXPECT_EQ(run.terminal.finishes(), 1);
    EXPECT_EQ(run.state.console.screen.row, 24);
    EXPECT_EQ(run.state.console.screen.column, 1);
  }
}

}  // namespace
}  // namespace rolstat
