// The end of a run in a console window of the program's own (a double
// click): the count of the console's processes faked, the keys and the
// question kept in memory.

#include "platform/windows/windows_window_hold.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakes/fake_keyboard.h"
#include "fakes/fake_text_output.h"

namespace rolstat {
namespace {

struct HoldCase {
  unsigned long processes;  // attached to the console
  bool console_run;         // the screen and the keys were the console's
  bool holds;
};

class WindowHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(WindowHold, WaitsForAKeyOnlyInAConsoleOfItsOwn) {
  const HoldCase c = GetParam();
  FakeKeyboard keyboard{Key{'x', 45}};
  FakeTextOutput out;
  int reads_when_forgotten = -1;
  const bool held = HoldOwnWindow([&] { return c.processes; }, c.console_run, keyboard, out,
                                  [&] { reads_when_forgotten = keyboard.reads(); });
  EXPECT_EQ(held, c.holds);
  if (c.holds) {
    EXPECT_EQ(out.text(), kHoldQuestion);
    EXPECT_EQ(keyboard.reads(), 1);
    EXPECT_EQ(reads_when_forgotten, 0)
        << "the keys typed before the question must go before the wait";
  } else {
    EXPECT_EQ(out.writes(), 0);
    EXPECT_EQ(keyboard.reads() + keyboard.polls() + keyboard.waits(), 0);
    EXPECT_EQ(reads_when_forgotten, -1) << "nothing typed is dropped";
  }
}

INSTANTIATE_TEST_SUITE_P(ByConsole, WindowHold,
                         ::testing::Values(HoldCase{1, true, true},    // a double click
                                           HoldCase{2, true, false},   // started from cmd.exe
                                           HoldCase{3, true, false},   // a batch file's child
                                           HoldCase{0, true, false},   // no console to count
                                           HoldCase{1, false, false},  // its own, but redirected
                                           HoldCase{2, false, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                           return std::to_string(info.param.processes) + "Processes" +
                                  (info.param.console_run ? "InTheConsole" : "Redirected");
                         });

// Under Wine (which the tests here are started in, with its prefix named in
// the environment) a console of the program's own is the Unix terminal it
// was started from, which stays open; on Windows the count decides.
TEST(WindowHoldHost, TellsWineFromWindows) {
  EXPECT_EQ(RunsUnderWine(), std::getenv("WINEPREFIX") != nullptr);
}

}  // namespace
}  // namespace rolstat
