#pragma once
// The conference table on the screen, laid out by its columns
// (console/conference_table.h), and the count of user records read under
// the user scan's line.

#include <string>
#include <string_view>

#include "console/conference_table.h"
#include "console/console.h"
#include "console/screen_layout.h"
#include "values/number_text.h"

namespace rolstat {

// Writes one column's text of the table row in the colours in force.
inline void WriteTableField(Console& console, TableColumn column, std::string_view text) {
  MoveCursor(console, kTableRow, ScreenColumn(column));
  WriteText(console, text);
}

// The table row up to its figures, the code and the description, in the
// colours in force.
inline void WriteTableRowStart(Console& console, const std::string& conf_code,
                               const std::string& description) {
  const std::string texts[] = {conf_code, description};
  WriteTableField(console, TableColumn::kCode, ColumnsText(TableColumn::kCode, texts));
}

// The heading, and the table row up to its figures, in the colours in force.
inline void WriteTableStart(Console& console, const std::string& conf_code,
                            const std::string& description) {
  MoveCursor(console, kTableHeadingRow, kTableColumn);
  WriteText(console, kTableHeading);
  WriteTableRowStart(console, conf_code, description);
}

// The count of user records read as the screen shows it: the last
// kUsersReadWidth characters of its grouped text. (The scan's live figure,
// FigureForm::kGroupedTail, writes the same.)
inline std::string UsersReadText(int32_t users_read) {
  const std::string grouped = GroupedNumberText(users_read);
  return grouped.substr(grouped.size() - kUsersReadWidth);
}

}  // namespace rolstat
