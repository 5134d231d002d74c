/*
 * Holds the Windows clock to the local-time checks that support/clock_forms.h shares.
 */
#include "platform/windows/windows_clock.h"

#include <gtest/gtest.h>

#include "support/clock_forms.h"

namespace rolstat {
namespace {

TEST(WindowsClock, GivesTheLocalTimeInItsForms) {
  WindowsClock clock;
  ExpectTheLocalTimeInItsForms(clock);
}

}  // namespace
}  // namespace rolstat
