// The end of a run in a console window of the program's own: the decision
// over the facts a host finds, each way of starting the program as those
// facts, and the question and the wait with the keys kept in memory.

#include "platform/windows/windows_window_hold.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_keyboard.h"
#include "fakes/fake_text_output.h"

namespace rolstat {
namespace {

struct HoldCase {
  const char* name;
  HoldFacts facts;
  bool holds;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// A double click in Explorer: a console window of its own, shown.
constexpr HoldFacts kDoubleClick{.console_run = true,
                                 .console_processes = 1,
                                 .started_by_desktop_shell = true,
                                 .window_visible = true,
                                 .in_job = false};

constexpr HoldFacts With(HoldFacts facts, auto HoldFacts::*fact, auto value) {
  facts.*fact = value;
  return facts;
}

class WindowHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(WindowHold, WaitsForAKeyOnlyAfterAStartFromTheDesktop) {
  const HoldCase& c = GetParam();
  EXPECT_EQ(HoldsWindow(c.facts), c.holds);
  FakeKeyboard keyboard{Key{'x', 45}};
  FakeTextOutput out;
  int reads_when_forgotten = -1;
  const bool held =
      HoldOwnWindow(c.facts, keyboard, out, [&] { reads_when_forgotten = keyboard.reads(); });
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

INSTANTIATE_TEST_SUITE_P(
    Starts, WindowHold,
    ::testing::Values(
        HoldCase{"DoubleClick", kDoubleClick, true},
        // `start rolstat 7`, or any launcher that opens a console for it.
        HoldCase{"OwnConsoleFromAnotherProgram",
                 With(kDoubleClick, &HoldFacts::started_by_desktop_shell, false), false},
        // A scheduled task shown on the desktop: started by the scheduler's
        // service, in its job.
        HoldCase{"ScheduledTask",
                 With(With(kDoubleClick, &HoldFacts::started_by_desktop_shell, false),
                      &HoldFacts::in_job, true),
                 false},
        HoldCase{"FromTheDesktopButInAJob", With(kDoubleClick, &HoldFacts::in_job, true), false},
        // A task run whether the user is logged on or not: no window shown.
        HoldCase{"WindowNotShown", With(kDoubleClick, &HoldFacts::window_visible, false), false},
        HoldCase{"InTheWindowOfTheShellItCameFrom",
                 With(kDoubleClick, &HoldFacts::console_processes, 2ul), false},
        HoldCase{"NoConsoleToCount", With(kDoubleClick, &HoldFacts::console_processes, 0ul), false},
        HoldCase{"OwnWindowButRedirected", With(kDoubleClick, &HoldFacts::console_run, false),
                 false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

// This test program was started by the test runner, not from the desktop
// (under Wine too, where a program started from a Unix shell may find its
// console its own): however its console looks, it would not wait.
TEST(WindowHoldHost, ARunStartedByAnotherProgramDoesNotWait) {
  const HoldFacts facts = HostHoldFacts(true);
  EXPECT_FALSE(facts.started_by_desktop_shell);
  EXPECT_FALSE(HoldsWindow(facts));
}

}  // namespace
}  // namespace rolstat
