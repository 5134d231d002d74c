// The report output every host side shares: bytes are held back until the
// buffer fills, a flush or the close, and a stop of the process writes out
// what is held back without any byte going out twice. Checked over a host
// whose file is in memory and can fill up or take only a few bytes a call.

#include "platform/common/buffered_report_output.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_buffered_report_output.h"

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

}  // namespace
}  // namespace rolstat
