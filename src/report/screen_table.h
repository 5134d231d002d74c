#pragma once
// The one-row conference table on the screen (kTableHeadingRow and
// kTableRow), and the count of user records read under the user scan's line.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen_layout.h"
#include "report/report_lines.h"
#include "values/number_text.h"

namespace rolstat {

// The figures' columns, under their headings in kTableHeading.
inline constexpr int kActiveColumn = 36;
inline constexpr int kLowColumn = 44;
inline constexpr int kHighColumn = 52;
inline constexpr int kOldDateColumn = 59;
inline constexpr int kNewDateColumn = 69;

// Writes one figure of the table row in the colours in force.
inline void WriteTableField(Console& console, int column, std::string_view text) {
  MoveCursor(console, kTableRow, column);
  WriteText(console, text);
}

// The heading, and the table row up to its figures, in the colours in force.
inline void WriteTableStart(Console& console, const std::string& conf_code,
                            const std::string& description) {
  MoveCursor(console, kTableHeadingRow, kTableColumn);
  WriteText(console, kTableHeading);
  MoveCursor(console, kTableRow, kTableColumn);
  WriteText(console, conf_code + "  " + description);
}

// The count of user records read as the screen shows it: the last
// kUsersReadWidth characters of its grouped text. (The scan's live figure,
// FigureForm::kGroupedTail, writes the same.)
inline std::string UsersReadText(int32_t users_read) {
  const std::string grouped = GroupedNumberText(users_read);
  return grouped.substr(grouped.size() - kUsersReadWidth);
}

}  // namespace rolstat
