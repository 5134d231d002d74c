// The table of open data files both host sides keep: handles as the file
// layer sees them, never 0, and only those it holds.

#include "platform/common/open_file_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace rolstat {
namespace {

TEST(OpenFileTable, GivesTheSmallestFreeHandleAndNeverZero) {
  OpenFileTable<int> table;
  ASSERT_EQ(table.FreeHandle(), uint16_t{1});
  table.Add(1, 10);
  table.Add(2, 20);
  table.Add(4, 40);
  EXPECT_EQ(table.FreeHandle(), uint16_t{3});
  ASSERT_EQ(table.Remove(1), 10);
  EXPECT_EQ(table.FreeHandle(), uint16_t{1});

  OpenFileTable<int> full;
  for (int handle = 1; handle <= 65535; ++handle) full.Add(static_cast<uint16_t>(handle), handle);
  EXPECT_EQ(full.FreeHandle(), std::nullopt);
}

TEST(OpenFileTable, KnowsOnlyTheHandlesItHolds) {
  OpenFileTable<int> table;
  table.Add(7, 70);
  ASSERT_NE(table.Find(7), nullptr);
  EXPECT_EQ(table.Find(7)->host, 70);
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(8), nullptr);
  EXPECT_EQ(table.Remove(8), std::nullopt);

  EXPECT_EQ(table.Remove(7), 70);
  EXPECT_EQ(table.Find(7), nullptr);
  EXPECT_EQ(table.Remove(7), std::nullopt);  // closed once only
}

TEST(OpenFileTable, CloseAllGivesEveryHostHandleOnce) {
  OpenFileTable<int> table;
  table.Add(3, 30);
  table.Add(9, 90);
  std::vector<int> closed;
  table.CloseAll([&](int host) { closed.push_back(host); });
  EXPECT_EQ(closed, (std::vector<int>{30, 90}));
  EXPECT_EQ(table.Find(3), nullptr);
  table.CloseAll([&](int host) { closed.push_back(host); });
  EXPECT_EQ(closed.size(), 2u);
}

}  // namespace
}  // namespace rolstat
