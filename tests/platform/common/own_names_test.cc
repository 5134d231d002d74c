#include "platform/common/own_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rolstat {
namespace {

// A name made for a report is found again as the program's own, with its
// maker, in either kind of character; another report's is not.
TEST(OwnNames, ANameMadeIsFoundAgainWithItsMaker) {
  const std::string own = OwnNameFor(std::string_view("CONF007.RPT"), 4242, 3, 1234567891);
  EXPECT_EQ(own, ".CONF007.RPT.4242-3-567891");
  EXPECT_EQ(OwnNameMaker(std::string_view(own), std::string_view("CONF007.RPT")), 4242u);
  EXPECT_EQ(OwnNameMaker(std::string_view(own), std::string_view("CONF008.RPT")), 0u);

  const std::wstring wide = OwnNameFor(std::wstring_view(L"CONF007.RPT"), 4294967295u, 0, 0);
  EXPECT_EQ(wide, L".CONF007.RPT.4294967295-0-0");
  EXPECT_EQ(OwnNameMaker(std::wstring_view(wide), std::wstring_view(L"CONF007.RPT")), 4294967295u);
}

}  // namespace
}  // namespace rolstat
