// A stop of the process against the report output's own write-outs: a stop
// that lands in the middle of the run's host write (before the bytes reach
// the file, or after and before the run learns of it) loses and doubles no
// byte, and a stop whose write fails counts nothing it did not write, so
// the run's next write-out either completes the report or fails.

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_buffered_report_output.h"

namespace rolstat {
namespace {

// Lines of different lengths, `count` of them.
std::string Lines(int count, char first) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text +=
        std::string(static_cast<size_t>(1 + i % 13), static_cast<char>(first + i % 20)) + "\r\n";
  return text;
}

struct StopInWriteCase {
  const char* name;
  int at_write;          // the host write the stop lands in
  bool after_the_write;  // it reached the file before the stop
  size_t most;           // the most one host write takes
  bool in_second_write_out;
};
void PrintTo(const StopInWriteCase& c, std::ostream* os) { *os << c.name; }

class StopInWriteTest : public testing::TestWithParam<StopInWriteCase> {};

TEST_P(StopInWriteTest, LosesAndDoublesNothing) {
  const StopInWriteCase& c = GetParam();
  FakeBufferedReportOutput report;
  report.TakeAtMost(c.most);
  report.StopDuring(c.at_write, c.after_the_write);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  const std::string first = Lines(40, 'a');
  const std::string second = Lines(25, 'A');
  ASSERT_EQ(report.Write(first), 0);
  ASSERT_EQ(report.Flush(), 0);
  EXPECT_EQ(report.file(), first);
  ASSERT_EQ(report.Write(second), 0);
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), first + second);
  ASSERT_GE(report.host_writes(), c.at_write) << "the stop came";
  // Were the process to end with the stop, everything passed to the output
  // before it is in the file.
  EXPECT_EQ(report.file_at_stop(), c.in_second_write_out ? first + second : first);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopInWriteTest,
    testing::Values(StopInWriteCase{"BeforeTheOnlyWrite", 1, false, std::string::npos, false},
                    StopInWriteCase{"AfterTheOnlyWrite", 1, true, std::string::npos, false},
                    // Short host writes of 100 bytes: part of the block is out, the
                    // rest still held. The first write-out takes four, the second three.
                    StopInWriteCase{"BeforeAShortWrite", 2, false, 100, false},
                    StopInWriteCase{"AfterAShortWrite", 2, true, 100, false},
                    StopInWriteCase{"AfterTheLastShortWrite", 4, true, 100, false},
                    // The block's offset is past the first write-out's bytes.
                    StopInWriteCase{"BeforeAShortWriteOfTheNextWriteOut", 6, false, 100, true},
                    StopInWriteCase{"AfterAShortWriteOfTheNextWriteOut", 6, true, 100, true}),
    [](const testing::TestParamInfo<StopInWriteCase>& info) { return info.param.name; });

// A device that fills up under the stop's write-out (the file-size limit):
// what did not go out is still held.
TEST(FailedStopWrite, WhatDidNotGoOutIsWrittenByTheNextWriteOut) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  const std::string flushed = Lines(10, 'a');
  const std::string held = Lines(10, 'k');
  ASSERT_EQ(report.Write(flushed), 0);
  ASSERT_EQ(report.Flush(), 0);
  ASSERT_EQ(report.Write(held), 0);
  report.LimitSpace(flushed.size() + 7);
  report.StopProcess();
  EXPECT_EQ(report.file(), flushed + held.substr(0, 7)) << "what fit went out";
  report.StopProcess();                  // still no room: nothing more, nothing counted
  report.LimitSpace(std::string::npos);  // room again, as after a raised limit
  ASSERT_EQ(report.Write("end\r\n"), 0);
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), flushed + held + "end\r\n");
}

TEST(FailedStopWrite, StillNoRoomFailsTheRunsNextWriteOut) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("first\r\n"), 0);
  ASSERT_EQ(report.Flush(), 0);
  ASSERT_EQ(report.Write("held\r\n"), 0);
  report.LimitSpace(7);
  report.StopProcess();
  EXPECT_EQ(report.file(), "first\r\n");
  EXPECT_EQ(report.Flush(), kReportNoSpace) << "the held bytes were not counted as written";
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), "first\r\n");
}

// A new report after a closed one starts at its own first byte, also for a stop.
TEST(StopAfterAnotherReport, WritesAtTheNewFilesStart) {
  FakeBufferedReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write(Lines(30, 'a')), 0);
  ASSERT_EQ(report.Close(), 0);
  ASSERT_EQ(report.Create("CONF008.RPT"), 0);
  ASSERT_EQ(report.Write("new\r\n"), 0);
  report.StopProcess();
  EXPECT_EQ(report.file(), "new\r\n");
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file(), "new\r\n");
}

}  // namespace
}  // namespace rolstat
