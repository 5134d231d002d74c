#pragma once
// The one-row conference table on screen rows 13 and 14.

#include <string_view>

#include "console/console.h"

namespace rolstat {

inline constexpr std::string_view kTableHeading =
    "CONF     DESCRIPTION            Active    Low    High   Old Date  New Date";
inline constexpr int kActiveColumn = 36;
inline constexpr int kLowColumn = 44;
inline constexpr int kHighColumn = 52;
inline constexpr int kOldDateColumn = 59;
inline constexpr int kNewDateColumn = 69;

// Writes one figure of the table row (row 14) in the colours in force.
inline void WriteTableField(Console& console, int column, std::string_view text) {
  MoveCursor(console, 14, column);
  WriteText(console, text);
}

}  // namespace rolstat
