#include "console/conference_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rolstat {
namespace {

TEST(ConferenceTable, HeadingIsLaidOutFromTheColumns) {
  EXPECT_EQ(kTableHeading,
            "CONF     DESCRIPTION            Active    Low    High   Old Date  New Date");
  for (const TableColumnLayout& column : kTableColumns) {
    EXPECT_EQ(
        kTableHeading.substr(static_cast<size_t>(column.heading_position), column.heading.size()),
        column.heading);
  }
}

struct ColumnsCase {
  TableColumn first;
  std::vector<std::string> texts;
  std::string line;
};

TEST(ConferenceTable, ColumnsTextPutsEachTextAtItsColumnAfterTheOnesBefore) {
  // clang-format off
  const ColumnsCase cases[] = {
      // Texts of their columns' widths: each at its place.
      {TableColumn::kActive, {"   3", "  12", " 345", "01/05/93", "08/17/93"},
       "   3      12     345   01/05/93  08/17/93"},
      // Wider: the rest moves right; narrower (no date found): left.
      {TableColumn::kActive, {"   0", "%65535", "   0", "", ""}, "   0    %65535       0     "},
      // The code and the description: the description starts two blanks on.
      {TableColumn::kCode, {"007", "Lined Up"}, "007  Lined Up"},
      // Fewer texts than columns: the line ends with the last one.
      {TableColumn::kHigh, {" 345"}, " 345"},
      // More texts than columns: those without a column are left out.
      {TableColumn::kOldDate, {"01/05/93", "08/17/93", "extra"}, "01/05/93  08/17/93"},
  };
  // clang-format on
  for (const ColumnsCase& c : cases) {
    EXPECT_EQ(ColumnsText(c.first, c.texts), c.line) << c.line;
  }
}

}  // namespace
}  // namespace rolstat
