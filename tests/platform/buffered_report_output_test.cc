// The report output every host side shares: finished lines reach the host's
// file the moment their line end is written, so a failure is seen at its
// line and a stopped run keeps every line before it. Checked over a host
// whose file is a string that can be made to fill up or to take only a few
// bytes a call.

#include "platform/buffered_report_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rolstat {
namespace {

class StringReportOutput final : public BufferedReportOutput {
 public:
  ~StringReportOutput() override { Close(); }

  // Only `capacity` bytes fit; a write beyond them keeps what fits, then fails.
  void LimitSpace(size_t capacity) { capacity_ = capacity; }
  // Each host write takes at most `most` bytes.
  void TakeAtMost(size_t most) { most_ = most; }

  const std::string& file() const { return file_; }
  int host_writes() const { return host_writes_; }
  bool host_open() const { return host_open_; }

 private:
  int HostCreate(const std::string&) override {
    file_.clear();
    host_open_ = true;
    return 0;
  }
  int HostWrite(std::string_view bytes, size_t& written) override {
    ++host_writes_;
    if (file_.size() >= capacity_) return kReportNoSpace;
    written = std::min({bytes.size(), most_, capacity_ - file_.size()});
    file_.append(bytes.substr(0, written));
    return 0;
  }
  int HostClose() override {
    host_open_ = false;
    return 0;
  }

  std::string file_;
  size_t capacity_ = std::string::npos;
  size_t most_ = std::string::npos;
  int host_writes_ = 0;
  bool host_open_ = false;
};

TEST(BufferedReportOutput, EachFinishedLineIsInTheFileAtOnce) {
  StringReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("Adam Baker   1349"), 0);
  ASSERT_EQ(report.Write("        "), 0);
  EXPECT_EQ(report.file(), "") << "an unfinished line is held back";
  ASSERT_EQ(report.Write("Carol Diaz   1320"), 0);
  ASSERT_EQ(report.Write("\r\n"), 0);
  const std::string pair = "Adam Baker   1349        Carol Diaz   1320\r\n";
  EXPECT_EQ(report.file(), pair);
  EXPECT_EQ(report.host_writes(), 1) << "one host write for the line";
  // Several lines and the start of the next in one call: the lines go now.
  ASSERT_EQ(report.Write("one\r\ntwo\r\nthr"), 0);
  EXPECT_EQ(report.file().substr(pair.size()), "one\r\ntwo\r\n");
  ASSERT_EQ(report.Close(), 0);
  EXPECT_EQ(report.file().substr(pair.size()), "one\r\ntwo\r\nthr") << "the close pushes out the rest";
  EXPECT_FALSE(report.host_open());
}

TEST(BufferedReportOutput, ShortHostWritesAreContinued) {
  StringReportOutput report;
  report.TakeAtMost(3);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("a line of some length\r\n"), 0);
  EXPECT_EQ(report.file(), "a line of some length\r\n");
}

TEST(BufferedReportOutput, AFullDeviceFailsTheLineItFillsUp) {
  StringReportOutput report;
  report.LimitSpace(12);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  EXPECT_EQ(report.Write("first\r\n"), 0);
  EXPECT_EQ(report.Write("second"), 0) << "held back: nothing written yet";
  EXPECT_EQ(report.Write("\r\n"), kReportNoSpace);
  EXPECT_EQ(report.file(), "first\r\nsecon") << "what fit stays";
  // The failed line is not tried again at the close.
  const int writes = report.host_writes();
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(report.host_writes(), writes);
}

TEST(BufferedReportOutput, AFailureOnTheHeldBackPartShowsAtTheClose) {
  StringReportOutput report;
  report.LimitSpace(0);
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  EXPECT_EQ(report.Write("no line end"), 0);
  EXPECT_EQ(report.Close(), kReportNoSpace);
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(report.Write("x\r\n"), kReportOtherFailure) << "closed";
}

}  // namespace
}  // namespace rolstat
