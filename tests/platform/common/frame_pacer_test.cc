/*
 * Checks that a forced frame goes out at once while others wait for kInterval to pass since the
 * last one taken. A host asks Looks first and calls Take with the time when Looks agrees; Due
 * answers the same question without starting a new beat.
 */
#include "platform/common/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace rolstat {
namespace {

TEST(FramePacer, AFrameThatMayWaitGoesOutSoonAfterItsBeatAForcedOneAtOnce) {
  FramePacer pacer;
  std::chrono::nanoseconds now{std::chrono::seconds(100)};
  // As a host asks: the clock only when Looks says so.
  auto ask = [&](bool forced) { return pacer.Looks(forced) && pacer.Take(now, forced); };
  EXPECT_TRUE(ask(true));
  for (int call = 0; call < 1000; ++call)
    ASSERT_FALSE(ask(false)) << "within the beat, call " << call;

  now += FramePacer::kInterval;
  // Looks may turn down some calls after the beat is over, so a few tries are allowed; the bound
  // of 100 keeps a failure from looping forever.
  int calls = 1;
  while (!ask(false) && calls < 100) ++calls;
  EXPECT_LE(calls, 32);
  EXPECT_FALSE(ask(false));
  EXPECT_TRUE(ask(true)) << "within the next beat";
}

TEST(FramePacer, DueTellsWhetherAFrameThatMayWaitWouldBeTakenWithoutTakingIt) {
  FramePacer pacer;
  std::chrono::nanoseconds now{std::chrono::seconds(100)};
  EXPECT_TRUE(pacer.Due(now));
  ASSERT_TRUE(pacer.Take(now, true));
  EXPECT_FALSE(pacer.Due(now + FramePacer::kInterval / 2));
  now += FramePacer::kInterval;
  EXPECT_TRUE(pacer.Due(now));
  EXPECT_TRUE(pacer.Due(now)) << "asking takes nothing";
  EXPECT_TRUE(pacer.Take(now, false));
  EXPECT_FALSE(pacer.Due(now));
}

}  // namespace
}  // namespace rolstat
