// The report file on a Windows host: created in the current directory,
// replacing an older one, readable while it is written; a name that cannot
// be created fails with the POSIX side's number.

#include "platform/windows/windows_report_output.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/windows_report_stop.h"
#include "platform/windows/windows_text.h"
#include "support/host_tree.h"
#include "tools/board_bytes.h"

namespace rolstat {
namespace {

TEST(WindowsReportOutput, ReplacesAnOlderReportInTheCurrentDirectory) {
  HostTree tree;
  tree.AddFile("CONF007.RPT", std::string(200000, 'o'));
  ScopedCurrentDirectory inside(tree.Root());
  WindowsReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  EXPECT_TRUE(report.IsOpen());
  EXPECT_EQ(report.Write("line\r\n"), 0);
  EXPECT_EQ(report.Write(std::string(100000, 'x')), 0);  // past the buffer: written out
  // Others may read it meanwhile.
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")).substr(0, 6), "line\r\n");
  EXPECT_EQ(report.Close(), 0);
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "line\r\n" + std::string(100000, 'x'));
}

// What Ctrl+C, Ctrl+Break or a closed window does before the process ends.
TEST(WindowsReportOutput, AStopWritesOutWhatIsHeldBack) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  WindowsReportOutput report;
  ASSERT_EQ(report.Create("CONF007.RPT"), 0);
  ASSERT_EQ(report.Write("held back\r\n"), 0);
  WriteReportForStop();
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "held back\r\n");
  ASSERT_EQ(report.Write("after\r\n"), 0);
  EXPECT_EQ(report.Close(), 0);
  EXPECT_EQ(board::reader::FileBytes(tree.Path("CONF007.RPT")), "held back\r\nafter\r\n");
  WriteReportForStop();  // nothing remembered once closed
}

TEST(WindowsReportOutput, ANameInTheWayIsRefused) {
  HostTree tree;
  tree.AddDirectory("CONF007.RPT");
  ScopedCurrentDirectory inside(tree.Root());
  WindowsReportOutput report;
  EXPECT_EQ(report.Create("CONF007.RPT"), kReportRefused);
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(report.Write("x"), kReportOtherFailure);
}

TEST(WindowsReportOutput, AReportHeldWithoutSharingIsRefused) {
  HostTree tree;
  tree.AddFile("CONF003.RPT", "old");
  ScopedCurrentDirectory inside(tree.Root());
  HANDLE viewer = CreateFileW(WideOfUtf8(tree.Path("CONF003.RPT")).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  WindowsReportOutput report;
  EXPECT_EQ(report.Create("CONF003.RPT"), kReportRefused);
  CloseHandle(viewer);
}

TEST(WindowsReportOutput, NamesAreCodePage437) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  WindowsReportOutput report;
  ASSERT_EQ(report.Create("CAF\x82.RPT"), 0);
  EXPECT_EQ(report.Close(), 0);
  const std::wstring expected = WideOfUtf8(tree.Root()) + L"\\CAF\u00c9.RPT";  // case-blind
  EXPECT_NE(GetFileAttributesW(expected.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace rolstat
