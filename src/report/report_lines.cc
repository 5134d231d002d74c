/*
 * Builds the report's text lines as strings from the values passed in, without touching the report
 * itself, so the caller decides when each part is written. The single lines carry no line end,
 * since ReportLine adds it, while the summary brings its own and goes out through ReportText. The
 * conference row comes in two halves that must follow each other with nothing written between
 * them.
 */
#include "report/report_lines.h"

#include <array>

#include "errors/failure.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

constexpr const char* kLineEnd = "\r\n";

// The quotient rounded down; `divisor` > 0.
int64_t FloorQuotient(int64_t dividend, int64_t divisor) {
  const int64_t quotient = dividend / divisor;
  // Division truncates towards zero, so a negative remainder means one too high: -7 / 2 gives -3
  // with remainder -1, and -4 is returned.
  return dividend % divisor < 0 ? quotient - 1 : quotient;
}

}  // namespace

std::string ReportTableHeading() {
  return std::string(kReportTableIndent, ' ') + std::string(kTableHeading);
}

std::string BoardNameLine(const std::string& board_name) {
  const int length = static_cast<int>(board_name.size());
  // A name of 20 characters gets (79 - 20) / 2 = 29 blanks; a name of 78 or more is not cut and
  // runs on past the width.
  const int margin = length < 78 ? (79 - length) / 2 : 1;
  return std::string(margin < 1 ? 1 : margin, ' ') + board_name;
}

std::string ConferenceHeadingLine(const std::string& conf_code) {
  return "             Statistical analysis of BBS Conference # " + conf_code + " usage.";
}

std::string PreparedLine(const std::string& time_text, const std::string& date_text) {
  const std::string year =
      date_text.size() >= 2 ? date_text.substr(date_text.size() - 2) : date_text;
  // The first six characters keep both separators, so "03-15-1994" becomes "03-15-" and "94".
  return "                    Report prepared: " + time_text.substr(0, 5) + " on " +
         date_text.substr(0, 6) + year;
}

// The date texts are taken as they stand, empty when the scan accepted no date.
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
  // The test also keeps the unsigned subtraction from wrapping when the row already reaches the
  // figures.
  if (row.size() < figures) row.append(figures - row.size(), ' ');
  return row;
}

std::string ConferenceRowEnd(const ConferenceStats& stats) {
  return ColumnsText(kFirstFigure, TableFigureTexts(stats));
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
    // Multiplied before dividing, to keep the fraction: 250 of 400 gives 25000 / 400 = 62, where
    // 250 / 400 alone would give 0.
    const int64_t hundredfold = CheckedMultiply(stats.TotalLastRead, int64_t{100});
    const int64_t percent = FloorQuotient(hundredfold, stats.TotalHigh);
    line("PERCENTAGE of LAST READ/CURRENT HIGH: " + PrintedNumberText(percent) + "percent.");
    line("");
  }
  return text;
}

}  // namespace rolstat
