// The console control handler's write-out of the report on Windows, where
// it runs on a thread of its own beside the run: stops that come at any
// moment of the run's writes, flushes and closes leave every byte in the
// file once and write through no closed handle; a logoff and a shutdown
// write out what is held back, as Ctrl+C and a closed window do.

#include "platform/windows/windows_report_stop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/windows/windows_report_output.h"
#include "platform/windows/windows_terminal_restore.h"
#include "support/host_tree.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

// Where `actual` first differs from `expected`, for a message short enough to read.
std::string Difference(const std::string& actual, const std::string& expected) {
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at " + std::to_string(at);
}

std::string Line(int i) {
  return std::string(static_cast<size_t>(1 + i % 61), static_cast<char>('a' + i % 26)) + "\r\n";
}

TEST(WindowsReportStop, StopsBesideTheRunLoseDoubleAndStrayNothing) {
  HostTree tree;
  ScopedCurrentDirectory inside(tree.Root());
  std::atomic<bool> running{true};
  std::thread stops([&running] {
    while (running.load()) WriteReportForStop();
  });
  for (int round = 0; round < 12; ++round) {
    std::string expected;
    {
      WindowsReportOutput report;
      ASSERT_EQ(report.Create("CONF007.RPT"), 0);
      for (int i = 0; i < 3000; ++i) {
        expected += Line(i + round);
        ASSERT_EQ(report.Write(Line(i + round)), 0);
        if (i % 700 == 0) {
          ASSERT_EQ(report.Flush(), 0);
        }
      }
      ASSERT_EQ(report.Close(), 0);
    }
    // A file opened once the report is closed may get its handle's value:
    // a stop must not write into it.
    const std::string other = "board bytes " + std::to_string(round);
    tree.AddFile("OTHER.DAT", other);
    const std::string written = board::reader::FileBytes(tree.Path("CONF007.RPT"));
    EXPECT_TRUE(written == expected) << "round " << round << ": " << Difference(written, expected);
    EXPECT_EQ(board::reader::FileBytes(tree.Path("OTHER.DAT")), other) << "round " << round;
  }
  running.store(false);
  stops.join();
}

class EndingEventTest : public testing::TestWithParam<uint32_t> {};

TEST_P(EndingEventTest, WritesOutWhatIsHeldBackAndEndsTheProcess) {
  HostTree tree;
  // The death test's child runs this body anew, with a tree of its own:
  // it writes its report into the parent's, named in the environment.
  const char* inherited = std::getenv("ROLSTAT_ENDING_EVENT_DIR");
  const std::string folder = inherited != nullptr ? inherited : tree.Root();
  if (inherited == nullptr) _putenv_s("ROLSTAT_ENDING_EVENT_DIR", folder.c_str());
  EXPECT_EXIT(
      {
        ScopedCurrentDirectory inside(folder);
        WindowsReportOutput report;
        if (report.Create("CONF007.RPT") == 0 && report.Write("held back\r\n") == 0) {
          HandleConsoleControl(GetParam());
        }
        std::exit(1);
      },
      testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
  _putenv_s("ROLSTAT_ENDING_EVENT_DIR", "");
  EXPECT_EQ(board::reader::FileBytes(folder + "/CONF007.RPT"), "held back\r\n");
}

// A console whose output is paused (a selection in it, the Pause key) holds
// the run's write, and the console with it, as long as the user leaves it
// so: Ctrl+C still writes out what is held back and ends the process.
TEST(WindowsConsoleStop, AConsoleHeldByAStalledWriteDoesNotHoldTheEnd) {
  HostTree tree;
  const char* inherited = std::getenv("ROLSTAT_HELD_CONSOLE_DIR");
  const std::string folder = inherited != nullptr ? inherited : tree.Root();
  if (inherited == nullptr) _putenv_s("ROLSTAT_HELD_CONSOLE_DIR", folder.c_str());
  EXPECT_EXIT(
      {
        ScopedCurrentDirectory inside(folder);
        WindowsReportOutput report;
        const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // The run's write, asleep on the paused console, in WithConsole.
        std::thread run([&] {
          WithConsole([&] {
            SetEvent(held);
            WaitForSingleObject(never, INFINITE);
          });
        });
        run.detach();
        if (report.Create("CONF007.RPT") == 0 && report.Write("held back\r\n") == 0 &&
            WaitForSingleObject(held, INFINITE) == WAIT_OBJECT_0) {
          HandleConsoleControl(CTRL_C_EVENT);
        }
        std::exit(1);
      },
      testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
  _putenv_s("ROLSTAT_HELD_CONSOLE_DIR", "");
  EXPECT_EQ(board::reader::FileBytes(folder + "/CONF007.RPT"), "held back\r\n");
}

INSTANTIATE_TEST_SUITE_P(Events, EndingEventTest,
                         testing::Values(uint32_t{CTRL_C_EVENT}, uint32_t{CTRL_CLOSE_EVENT},
                                         uint32_t{CTRL_LOGOFF_EVENT},
                                         uint32_t{CTRL_SHUTDOWN_EVENT}),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                           switch (info.param) {
                             case CTRL_C_EVENT:
                               return "CtrlC";
                             case CTRL_CLOSE_EVENT:
                               return "Close";
                             case CTRL_LOGOFF_EVENT:
                               return "Logoff";
                             default:
                               return "Shutdown";
                           }
                         });

}  // namespace
}  // namespace rolstat
