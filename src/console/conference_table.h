#pragma once
// The conference table, described once: one row under one heading, on the
// screen (rows kTableHeadingRow and kTableRow, from kTableColumn) and in the
// report. The heading, the screen's figures (live and finished) and the
// report's row are all laid out from kTableColumns.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/live_figure.h"
#include "console/screen_layout.h"

namespace rolstat {

// The columns, left to right.
enum class TableColumn : uint8_t {
  kCode,
  kDescription,
  kActive,
  kLow,
  kHigh,
  kOldDate,
  kNewDate,
};
inline constexpr size_t kTableColumnCount = 7;
// The figures the message scan finds: the columns from kActive on.
inline constexpr TableColumn kFirstFigure = TableColumn::kActive;
inline constexpr size_t kTableFigureCount = 5;
static_assert(static_cast<size_t>(TableColumn::kNewDate) + 1 == kTableColumnCount);
static_assert(static_cast<size_t>(kFirstFigure) + kTableFigureCount == kTableColumnCount);

// Positions count from the table's left edge, 0-based.
struct TableColumnLayout {
  std::string_view heading;
  int heading_position;
  // Where the column's text starts, and the cells it takes: a number is
  // right-aligned in them, a text starts at `position`.
  int position;
  int width;
  // How the column's live figure writes its value; the code and the
  // description are written once, as texts, and have none.
  std::optional<FigureForm> form;
};

// The code has kConferenceDigits digits; a description is at most 25
// characters, as the description file holds it.
// clang-format off
inline constexpr std::array<TableColumnLayout, kTableColumnCount> kTableColumns{{
    // heading      heading at  text at  width              form
    {"CONF",                 0,       0, kConferenceDigits, std::nullopt},
    {"DESCRIPTION",          9,       5,                25, std::nullopt},
    {"Active",              32,      33,                 4, FigureForm::kField4},
    {"Low",                 42,      41,                 4, FigureForm::kField4},
    {"High",                49,      49,                 4, FigureForm::kField4},
    {"Old Date",            56,      56,                 8, FigureForm::kDate},
    {"New Date",            66,      66,                 8, FigureForm::kDate},
}};
// clang-format on

constexpr const TableColumnLayout& Column(TableColumn column) {
  return kTableColumns[static_cast<size_t>(column)];
}
constexpr TableColumn FigureColumn(size_t figure) {
  return static_cast<TableColumn>(static_cast<size_t>(kFirstFigure) + figure);
}
// The screen column of the column's text.
constexpr int ScreenColumn(TableColumn column) { return kTableColumn + Column(column).position; }

// What the columns must keep for the table to read: headings apart from one
// another, texts that do not share cells, each text under its own heading,
// a live figure's form in each figure's column and in no other.
constexpr bool TableColumnsLineUp() {
  for (size_t i = 0; i < kTableColumns.size(); ++i) {
    const TableColumnLayout& c = kTableColumns[i];
    const int heading_end = c.heading_position + static_cast<int>(c.heading.size());
    if (c.position >= heading_end || c.position + c.width <= c.heading_position) return false;
    if (c.form.has_value() != (i >= static_cast<size_t>(kFirstFigure))) return false;
    if (c.form == FigureForm::kField4 && c.width != 4) return false;
    if (c.form == FigureForm::kDate && c.width != 8) return false;
    if (i == 0) continue;
    const TableColumnLayout& before = kTableColumns[i - 1];
    if (c.heading_position <= before.heading_position + static_cast<int>(before.heading.size()))
      return false;
    if (c.position < before.position + before.width) return false;
  }
  return true;
}
static_assert(TableColumnsLineUp());

// Every heading and every text ends inside the frame, at its inside's last
// column (kFrameRightColumn - 1) at the latest: past it, a figure would be
// written over the frame's right side.
constexpr bool TableColumnsInsideTheFrame() {
  for (const TableColumnLayout& c : kTableColumns) {
    const int heading_end = c.heading_position + static_cast<int>(c.heading.size());
    if (kTableColumn + std::max(heading_end, c.position + c.width) > kFrameRightColumn) {
      return false;
    }
  }
  return true;
}
static_assert(TableColumnsInsideTheFrame());

// The heading laid out from the columns.
inline constexpr size_t kTableHeadingSize =
    static_cast<size_t>(kTableColumns.back().heading_position) +
    kTableColumns.back().heading.size();
constexpr std::array<char, kTableHeadingSize> TableHeadingChars() {
  std::array<char, kTableHeadingSize> chars{};
  chars.fill(' ');
  for (const TableColumnLayout& c : kTableColumns) {
    for (size_t i = 0; i < c.heading.size(); ++i) {
      chars[static_cast<size_t>(c.heading_position) + i] = c.heading[i];
    }
  }
  return chars;
}
inline constexpr std::array<char, kTableHeadingSize> kTableHeadingChars = TableHeadingChars();
inline constexpr std::string_view kTableHeading(kTableHeadingChars.data(),
                                                kTableHeadingChars.size());

// The texts of the columns from `first` on, one for each column, as one
// line: each text followed by the blanks from the end of its column to the
// start of the next. A text of its column's width leaves the next one at
// its place; a wider or a narrower one moves the rest by as much, as a line
// of text does (the screen writes each figure at its own place instead).
std::string ColumnsText(TableColumn first, std::span<const std::string> texts);

// A live figure of the table row, at its column in its column's form.
// (Returned as a prvalue: LiveFigure neither copies nor moves.)
inline LiveFigure TableLiveFigure(Console& console, TableColumn column) {
  return LiveFigure(console, kTableRow, ScreenColumn(column), *Column(column).form);
}
// The same for a count (LiveFigure's counted form).
inline LiveFigure TableLiveFigure(Console& console, TableColumn column, const int32_t& count) {
  return LiveFigure(console, kTableRow, ScreenColumn(column), *Column(column).form, count);
}
// The same for a rising value (LiveFigure's rising form).
inline LiveFigure TableLiveFigure(Console& console, TableColumn column, const int32_t& value,
                                  const int32_t& risen_at) {
  return LiveFigure(console, kTableRow, ScreenColumn(column), *Column(column).form, value,
                    risen_at);
}

}  // namespace rolstat
