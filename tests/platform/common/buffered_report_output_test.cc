// The report output every host side shares: bytes are held back until the
// buffer fills, a flush or the close, and a stop of the process writes out
// what is held back without any byte going out twice. Checked over a host
// whose file is in memory and can fill up or take only a few bytes a call.

#include "platform/common/buffered_report_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "fakes/fake_buffered_report_output.h"
#include "fakes/fake_report_output.h"

namespace rolstat {
namespace {

TEST(BufferedReportOutput, HoldsBytesBackUntilAFlushOrTheClose) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("first line\r\n"), 0);
  ASSERT_EQ(report.Write("second"), 0);
  EXPECT_EQ(report.file(), "");
  ASSERT_EQ(report.Flush(), 0);
  EXPECT_EQ(report.file(), "first line\r\nsecond");
  EXPECT_EQ(report.host_writes(), 1);
  ASSERT_EQ(report.Flush(), 0);
  EXPECT_EQ(report.host_writes(), 1) << "nothing held: no write";
  ASSERT_EQ(report.Write(" line\r\n"), 0);
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), "first line\r\nsecond line\r\n");
  EXPECT_FALSE(report.host_open());
  EXPECT_EQ(report.Write("x"), kReportOtherFailure) << "closed";
}

TEST(BufferedReportOutput, AFullBufferGoesOutAndShortHostWritesAreContinued) {
  FakeBufferedReportOutput report;
  report.TakeAtMost(1000);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  std::string bytes(ReportBuffer::kCapacity * 2 + 5, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  ASSERT_EQ(report.Write(bytes), 0);
  EXPECT_EQ(report.file(), bytes.substr(0, 2 * ReportBuffer::kCapacity));
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), bytes);
}

TEST(BufferedReportOutput, AFullDeviceFailsTheWriteOutThatFillsIt) {
  FakeBufferedReportOutput report;
  report.LimitSpace(12);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("first\r\nsecond\r\n"), 0);
  EXPECT_EQ(report.Flush(), kReportNoSpace);
  EXPECT_EQ(report.file(), "first\r\nsecon") << "what fit stays";
  // What failed is not tried again at the close.
  const int writes = report.host_writes();
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(report.host_writes(), writes);
}

TEST(BufferedReportOutput, AStopWritesOutWhatIsHeldBackOnce) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("one\r\n"), 0);
  report.StopProcess();
  EXPECT_EQ(report.file(), "one\r\n");
  // A stop that the run outlives (a pause): the run's own write-out goes on
  // after what the stop wrote.
  ASSERT_EQ(report.Write("two\r\n"), 0);
  report.StopProcess();
  report.StopProcess();
  ASSERT_EQ(report.Write("three\r\n"), 0);
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), "one\r\ntwo\r\nthree\r\n");
}

// A text made in place and committed, as a list entry is.
int WriteInPlace(ReportOutput& report, std::string_view text, size_t room) {
  char* const at = report.Reserve(room);
  std::copy(text.begin(), text.end(), at);
  return report.Commit(text.size());
}

TEST(BufferedReportOutput, ATextMadeInPlaceIsNothingToAStopUntilItsCommit) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("one\r\n"), 0);
  char* const at = report.Reserve(ReportOutput::kMostReserved);
  std::copy_n("tw", 2, at);
  report.StopProcess();  // in the middle of the text
  EXPECT_EQ(report.file(), "one\r\n");
  std::copy_n("o\r\n", 3, at + 2);
  ASSERT_EQ(report.Commit(5), 0);
  report.StopProcess();
  EXPECT_EQ(report.file(), "one\r\ntwo\r\n");
  ASSERT_EQ(WriteInPlace(report, "three", 8), 0);
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), "one\r\ntwo\r\nthree");
  EXPECT_EQ(WriteInPlace(report, "x", 1), kReportOtherFailure) << "closed";
}

// Wherever the held block stands, a text made in place leaves the file as
// writing it would: the same bytes, the same host writes, the same failure
// of a full device.
TEST(BufferedReportOutput, ATextMadeInPlaceGoesOutAsItsWriteWould) {
  const std::string text = "Ann Lee                     10        ";
  for (const size_t room_left : {size_t{0}, size_t{1}, text.size() - 1, text.size(),
                                 text.size() + 1, ReportBuffer::kCapacity}) {
    for (const size_t space : {std::string::npos, ReportBuffer::kCapacity + 3}) {
      SCOPED_TRACE("room left " + std::to_string(room_left) + ", space " + std::to_string(space));
      FakeBufferedReportOutput written;
      FakeBufferedReportOutput made;
      const std::string before(ReportBuffer::kCapacity - room_left, 'b');
      for (FakeBufferedReportOutput* report : {&written, &made}) {
        report->LimitSpace(space);
        ASSERT_EQ(report->Create("CONF007.RPT"), 0);
        ASSERT_EQ(report->Write(before), 0);
      }
      EXPECT_EQ(WriteInPlace(made, text, text.size() + 2), written.Write(text));
      EXPECT_EQ(made.file(), written.file());
      EXPECT_EQ(made.Close(), written.Close());
      EXPECT_EQ(made.file(), written.file());
      EXPECT_EQ(made.host_writes(), written.host_writes());
    }
  }
}

TEST(FakeReportOutput, ATextMadeInPlaceIsWrittenAsWriteWould) {
  FakeReportOutput report;
  report.LimitSpace(8, kReportNoSpace);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(WriteInPlace(report, "one\r\n", 16), 0);
  EXPECT_EQ(WriteInPlace(report, "two\r\n", 16), kReportNoSpace);
  EXPECT_EQ(report.bytes(), "one\r\ntwo") << "what fit stays";
}

}  // namespace
}  // namespace rolstat
