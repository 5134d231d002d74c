#include <gtest/gtest.h>

#include "console/keyboard_entry.h"
#include "console_fixture.h"

namespace rolstat {
namespace {

TEST(TimedWait, ZeroSecondsReturnsWithoutLookingAtTheKeyboard) {
  FakeConsole f;
  f.keyboard.Type(Key{'x', 45});
  TimedWait(f.console, 0);
  TimedWait(f.console, -3);
  EXPECT_EQ(f.keyboard.polls(), 0);
  EXPECT_EQ(f.keyboard.waiting(), 1u);
  EXPECT_EQ(f.clock.paused(), 0);
}

TEST(TimedWait, FifteenSecondsAreOneHundredFiftyReadingChanges) {
  FakeConsole f;
  f.clock.SetSeconds(45000.03);
  TimedWait(f.console, 15);
  EXPECT_EQ(f.keyboard.polls(), 150);
  EXPECT_NEAR(f.clock.paused(), 15.0, 0.1);
  // It sleeps between readings rather than reading the clock flat out.
  EXPECT_LT(f.clock.readings(), 150 * 20);
}

// The pauses between readings are waits on the keyboard, so that a console
// that takes keys only while they are awaited takes one.
TEST(TimedWait, PausesWaitOnTheKeyboard) {
  FakeConsole f;
  f.clock.SetSeconds(45000.03);
  TimedWait(f.console, 1);
  EXPECT_EQ(f.keyboard.polls(), 10);
  EXPECT_GE(f.keyboard.waits(), 10);
  EXPECT_NEAR(f.clock.paused(), 1.0, 0.1);
}

TEST(TimedWait, AWaitingKeyEndsTheWaitAfterTheFirstStepAndIsTaken) {
  FakeConsole f;
  f.clock.SetSeconds(100.0);
  f.keyboard.Type(Key{'x', 45});
  TimedWait(f.console, 15);
  EXPECT_EQ(f.keyboard.polls(), 1);
  EXPECT_EQ(f.keyboard.waiting(), 0u);
  EXPECT_LE(f.clock.paused(), 0.15);
}

// Input that has ended (a file, a pipe, /dev/null) has no key to wait for:
// the wait ends after its first step, as at a key. A script that merely ran
// out is nobody typing, and the wait runs its full time.
TEST(TimedWait, EndedInputEndsTheWaitAfterTheFirstStep) {
  FakeConsole f;
  f.clock.SetSeconds(100.0);
  f.keyboard.Type(Key{'x', 45});
  f.keyboard.EndInput();
  TimedWait(f.console, 15);
  EXPECT_EQ(f.keyboard.polls(), 1) << "the key typed ahead ends the first step";
  TimedWait(f.console, 15);
  EXPECT_EQ(f.keyboard.polls(), 2) << "then the end of input does";
  EXPECT_LE(f.clock.paused(), 0.3);
}

TEST(TimedWait, KeepsCountingAcrossMidnight) {
  FakeConsole f;
  f.clock.SetSeconds(86399.5);
  TimedWait(f.console, 2);
  EXPECT_EQ(f.keyboard.polls(), 20);
  EXPECT_NEAR(f.clock.paused(), 2.0, 0.1);
  EXPECT_LT(f.clock.ClockSeconds(), 2.0);
}

TEST(TimedWait, ShowsTheScreenBeforeWaiting) {
  FakeConsole f;
  WriteText(f.console, "15");
  TimedWait(f.console, 1);
  EXPECT_EQ(f.terminal.urgent_generation(), f.console.screen.generation);
}

}  // namespace
}  // namespace rolstat
