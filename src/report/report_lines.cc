#include "report/report_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "errors/failure.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

constexpr const char* kLineEnd = "\r\n";

// The quotient rounded down; `divisor` > 0.
int64_t FloorQuotient(int64_t dividend, int64_t divisor) {
  const int64_t quotient = dividend / divisor;
  return dividend % divisor < 0 ? quotient - 1 : quotient;
}

// Two digits at a time: a list entry is made for every joined user.
constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of `n` (0..99) at `at`.
void PutPair(char* at, uint32_t n) { std::memcpy(at, &kPairs[2 * n], 2); }

// A last-read number as FieldNumberText writes it in 4 positions, at `at`,
// over blanks; gives the end. A stored word has at most five digits: those
// are written here in fixed steps, anything else as the number texts
// write it.
char* PutLastRead(int32_t n, char* at) {
  if (n < 0 || n > 99999) {
    const ShortFieldText number = ShortFieldNumberText(n, 4);
    return std::copy_n(number.bytes, number.size, at);
  }
  const auto value = static_cast<uint32_t>(n);
  // Five digits are too wide for 4 positions, so they follow a "%".
  if (value > 9999) {
    const uint32_t rest = value % 10000;
    at[0] = '%';
    at[1] = static_cast<char>('0' + value / 10000);
    PutPair(at + 2, rest / 100);
    PutPair(at + 4, rest % 100);
    return at + 6;
  }
  // Right-aligned: the pairs' leading zeros stay blank.
  const uint32_t high = value / 100;
  PutPair(at + 2, value % 100);
  if (value < 10) at[2] = ' ';
  if (high != 0) {
    PutPair(at, high);
    if (high < 10) at[0] = ' ';
  }
  return at + 4;
}

// Copies `size` bytes, at most 32, in two copies of a fixed size that
// overlap as they must: a name is copied for every joined user, and a call
// of memcpy costs more than the copy.
void PutShortText(char* at, const char* text, size_t size) {
  auto copy_ends = [&](auto width) {
    std::memcpy(at, text, width);
    std::memcpy(at + size - width, text + size - width, width);
  };
  if (size >= 16) {
    copy_ends(std::integral_constant<size_t, 16>());
  } else if (size >= 8) {
    copy_ends(std::integral_constant<size_t, 8>());
  } else if (size >= 4) {
    copy_ends(std::integral_constant<size_t, 4>());
  } else {
    for (size_t i = 0; i < size; ++i) at[i] = text[i];
  }
}

}  // namespace

std::string ReportTableHeading() {
  return std::string(kReportTableIndent, ' ') + std::string(kTableHeading);
}

std::string BoardNameLine(const std::string& board_name) {
  const int length = static_cast<int>(board_name.size());
  const int margin = length < 78 ? (79 - length) / 2 : 1;
  return std::string(margin < 1 ? 1 : margin, ' ') + board_name;
}

std::string ConferenceHeadingLine(const std::string& conf_code) {
  return "             Statistical analysis of BBS Conference # " + conf_code + " usage.";
}

std::string PreparedLine(const std::string& time_text, const std::string& date_text) {
  const std::string year =
      date_text.size() >= 2 ? date_text.substr(date_text.size() - 2) : date_text;
  return "                    Report prepared: " + time_text.substr(0, 5) + " on " +
         date_text.substr(0, 6) + year;
}

std::array<std::string, kTableFigureCount> TableFigureTexts(const ConferenceStats& stats) {
  // Sized by its texts, so that a figure column without one does not build.
  return std::to_array<std::string>({
      FieldNumberText(stats.ActiveCount, Column(TableColumn::kActive).width),
      FieldNumberText(stats.LowestNumber, Column(TableColumn::kLow).width),
      FieldNumberText(stats.HighestNumber, Column(TableColumn::kHigh).width),
      stats.OldestDateText,
      stats.NewestDateText,
  });
}

std::string ConferenceRowStart(const std::string& conf_code, const ConferenceStats& stats) {
  const std::string texts[] = {conf_code, stats.Description};
  std::string row = std::string(kReportTableIndent, ' ') + ColumnsText(TableColumn::kCode, texts);
  // Blanks after a short description: the figures start at their column.
  const size_t figures = kReportTableIndent + static_cast<size_t>(Column(kFirstFigure).position);
  if (row.size() < figures) row.append(figures - row.size(), ' ');
  return row;
}

std::string ConferenceRowEnd(const ConferenceStats& stats) {
  return ColumnsText(kFirstFigure, TableFigureTexts(stats));
}

char* PutUserListText(char* at, std::string_view name, int name_length, int32_t last_read,
                      bool ends_line) {
  // Blanks first, as many as the entry and what follows it can take (one
  // store of a fixed size), then the name and the number over them.
  std::memset(at, ' ', kMostUserListText);
  const size_t copied = std::min(name.size(), kUserNameColumn);
  PutShortText(at, name.data(), copied);
  // Padded by the length byte, not by the text: a name cut short by its
  // record's end is not padded to the full width.
  size_t padded = copied;
  if (name_length < static_cast<int>(kUserNameColumn)) {
    padded += std::min(kUserNameColumn - static_cast<size_t>(std::max(name_length, 0)),
                       kUserNameColumn - copied);
  }
  char* const after = PutLastRead(last_read, at + padded + 3);
  if (ends_line) {
    std::memcpy(after, kLineEnd, 2);
    return after + 2;
  }
  return after + 8;
}

std::string SummaryText(const ConferenceStats& stats) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + kLineEnd; };
  line(std::string(79, '='));
  line("");
  line(" SUMMARY STATISTICS:");
  line("");
  line("                  TOTAL USERS JOINED: " + FieldNumberText(stats.JoinedCount, 5));
  line("");
  line("                 USERS IGNORING CONF: " + FieldNumberText(stats.IgnoringCount, 5));
  line("");
  // Both figures in integers, exact: in binary floating point 57 / 100 * 100
  // falls just short of 57.
  if (stats.JoinedCount > 0) {
    line("                   AVERAGE LAST READ: " +
         FieldNumberText(FloorQuotient(stats.TotalLastRead, stats.JoinedCount), 5));
    line("");
  }
  if (stats.TotalHigh > 0) {
    const int64_t hundredfold = CheckedMultiply(stats.TotalLastRead, int64_t{100});
    const int64_t percent = FloorQuotient(hundredfold, stats.TotalHigh);
    line("PERCENTAGE of LAST READ/CURRENT HIGH: " + PrintedNumberText(percent) + "percent.");
    line("");
  }
  return text;
}

}  // namespace rolstat
