#include "platform/frame_pacer.h"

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
  for (int call = 0; call < 1000; ++call) ASSERT_FALSE(ask(false)) << "within the beat, call " << call;

  now += FramePacer::kInterval;
  int calls = 1;
  while (!ask(false) && calls < 100) ++calls;
  EXPECT_LE(calls, 32);
  EXPECT_FALSE(ask(false));
  EXPECT_TRUE(ask(true)) << "within the next beat";
}

}  // namespace
}  // namespace rolstat
