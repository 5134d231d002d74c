// The table of open data files both host sides keep: handles as the file
// layer sees them, never 0, and only those it holds.

#include "platform/common/open_file_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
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

// A host read over a file of `size` bytes of 'x', the host handle being the size.
class SizedRead : public PositionedRead {
 public:
  explicit SizedRead(int size) : size_(size) {}
  int ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) override {
    got = offset >= size_ ? 0 : std::min<size_t>(count, static_cast<size_t>(size_ - offset));
    std::memset(buffer, 'x', got);
    return 0;
  }

 private:
  int64_t size_;
};

// Where the table's read of `count` bytes at 0 of `handle` lies.
const uint8_t* Where(OpenFileTable<int>& table, uint16_t handle, size_t count) {
  std::vector<uint8_t> scratch(count);
  ReadBytes got;
  EXPECT_EQ(table.Read<SizedRead>(handle, 0, count, 1, scratch.data(), got), 0);
  EXPECT_EQ(got.size, count);
  return got.data;
}

TEST(OpenFileTable, AWindowIsKeptForTheNextFileOnlyWhileAnotherIsOpen) {
  // The large scans' windows come one after the other: a small file closed
  // after a large one must not take the large one's memory away from the
  // next.
  OpenFileTable<int> table;
  table.Add(1, 200000);
  table.Add(2, 100);
  const uint8_t* large = Where(table, 1, 512);
  Where(table, 2, 100);
  ASSERT_EQ(table.Remove(1), 200000);
  ASSERT_EQ(table.Remove(2), 100);
  ASSERT_TRUE(table.KeepsAWindow());
  table.Add(1, 300000);
  EXPECT_EQ(Where(table, 1, 512), large);
  EXPECT_FALSE(table.KeepsAWindow());

  // The file closed while no other is open gives its memory back.
  ASSERT_EQ(table.Remove(1), 300000);
  EXPECT_FALSE(table.KeepsAWindow());
}

}  // namespace
}  // namespace rolstat
