/*
 * Makes plain text messages and a one-line question, returned as strings for the caller to write.
 * PlainQuestion remembers what it has shown between calls: the first Show begins the question,
 * later ones give only the edits to the typed text, and End closes the line so that the next Show
 * begins afresh.
 */
#include "platform/common/plain_lines.h"

#include <algorithm>

#include "platform/common/cp437.h"

namespace rolstat {
namespace {

// Control codes become visible glyphs too: byte 27 comes out as ←, not as an escape.
std::string Glyphs(std::string_view text) {
  std::string out;
  for (const char c : text) out += Cp437Glyph(static_cast<uint8_t>(c));
  return out;
}

// "row" for one, "5 rows" for more.
std::string Count(int count, const std::string& noun) {
  return count == 1 ? noun : std::to_string(count) + " " + noun + "s";
}

}  // namespace

std::string StopLine(std::string_view reason) { return "rolstat: " + Glyphs(reason) + "\n"; }

std::string CountdownLines(std::string_view reason, int seconds) {
  return StopLine(reason) + "rolstat: ending in " + std::to_string(seconds) +
         " seconds, or at once at any key\n";
}

std::string SmallTerminalLine(TerminalSize size) {
  const int rows_hidden = std::max(kScreenRows - size.rows, 0);
  const int columns_hidden = std::max(kScreenColumns - size.columns, 0);
  if (rows_hidden == 0 && columns_hidden == 0) return {};
  // Short enough for the narrowest terminal it can be about (79 columns),
  // so that it never wraps there.
  std::string hidden;
  // One hidden row and three hidden columns read "last row and 3 columns".
  if (rows_hidden > 0) hidden = Count(rows_hidden, "row");
  if (columns_hidden > 0) {
    if (!hidden.empty()) hidden += " and ";
    hidden += Count(columns_hidden, "column");
  }
  return "rolstat: terminal " + std::to_string(size.columns) + "\u00d7" +
         std::to_string(size.rows) + ", screen " + std::to_string(kScreenColumns) + "\u00d7" +
         std::to_string(kScreenRows) + ": last " + hidden + " not shown\n";
}

std::string PlainQuestion::Show(std::string_view question, std::string_view typed) {
  std::string out;
  if (!begun_) {
    question_ = Glyphs(question) + " ";
    out = question_;
    begun_ = true;
    typed_.clear();
  }
  // From "YES" to "YET" two bytes are kept, one is rubbed out and "T" is added.
  const size_t kept = static_cast<size_t>(
      std::mismatch(typed_.begin(), typed_.end(), typed.begin(), typed.end()).first -
      typed_.begin());
  // typed_ holds code page bytes, not UTF-8, so each is rubbed out once even when its glyph took
  // three bytes to send.
  for (size_t i = kept; i < typed_.size(); ++i) out += "\b \b";
  out += Glyphs(typed.substr(kept));
  typed_ = std::string(typed);
  return out;
}

std::string PlainQuestion::End() {
  if (!begun_) return {};
  begun_ = false;
  typed_.clear();
  return "\n";
}

// Changes no state, so the next Show still sends only the difference.
std::string PlainQuestion::Again() const {
  return begun_ ? question_ + Glyphs(typed_) : std::string();
}

}  // namespace rolstat
