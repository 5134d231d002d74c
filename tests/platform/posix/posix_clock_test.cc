/*
 * Runs the POSIX clock through the shared check of the local time's forms.
 */
#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>

#include "support/clock_forms.h"

namespace rolstat {
namespace {

TEST(PosixClock, GivesTheLocalTimeInItsForms) {
  PosixClock clock;
  ExpectTheLocalTimeInItsForms(clock);
}

}  // namespace
}  // namespace rolstat
