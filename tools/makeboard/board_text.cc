// The readable board form. One statement a line; blank lines and lines whose
// first non-blank character is "#" are ignored. Words are separated by blanks;
// a word in double quotes may hold blanks. Dates are YYYY-MM-DD.
//
//   board <name>                 the rest of the line is the board name
//   userpath <dos path>          the rest of the line, e.g. USERS\ (may be empty)
//   maxconf <n>                  highest conference number
//   recordsize <n>               user record size (default 5000)
//   conference <n> "<description>" [<message path>]
//                                no path: the conference does not exist
//   message <conf> <number> <date> <status> [marker <n>]
//                                status: active, deleted or a number
//   text <conf> <count>          <count> text blocks in the conference's file
//   messages <conf> <first>..<last> from <date> to <date>
//            [deleted | every <k>th deleted] [text <n>]
//                                one header per number, dates spread evenly
//                                from the first to the last; every k-th one
//                                (or all) deleted; <n> text blocks after each
//   user "<name>" [marker <n>] [join <list>] [lastread <conf>:<n> ...]
//                                <list>: numbers and ranges, e.g. 0-3,7,12
//
// Message and text lines append to their conference's file in the order
// given; the conference must be declared first. Users are stored in order.

#include "makeboard/board_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "makeboard/board_date.h"

namespace rolstat::board {
namespace {

// One statement with its 1-based line number. The text is a view into the caller's input, so a
// Line must not outlive the string being parsed.
struct Line {
  int number;
  std::string_view text;

  // Being noreturn, it can end a function that returns a value, as in Date, and the code after a
  // failed check can rely on the check.
  [[noreturn]] void Fail(const std::string& what) const {
    throw BoardTextError("line " + std::to_string(number) + ": " + what);
  }
};

// Returns a view of the same characters without copying. "\r" counts as a blank, so files with
// CRLF line ends read the same; a text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits a statement into words, the keyword included as words[0]. A quote is special only where a
// word starts, and there is no escape for one inside quotes. An empty pair of quotes gives an
// empty word, which still counts towards the number of words.
std::vector<std::string> Words(const Line& line) {
  std::vector<std::string> words;
  size_t i = 0;
  const std::string_view text = line.text;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
      ++i;
    } else if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) line.Fail("unclosed quote");
      words.emplace_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // The search gives npos for the last word on a line; min turns that into the end of the
      // text.
      const size_t end = std::min(text.find_first_of(" \t\r", i), text.size());
      words.emplace_back(text.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// The whole word must be a decimal int: "20x", an empty word, a leading plus and a value too large
// for int all fail. A minus is accepted, so callers that need a range must check it themselves.
int Number(const Line& line, std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    line.Fail("not a number: " + std::string(word));
  }
  return value;
}

int32_t Date(const Line& line, const std::string& word) {
  // Checks the form only, and before the cuts below, which rely on the fixed positions. A date
  // such as 1993-02-30 passes here and is refused by DayNumberOf.
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') line.Fail("not a date: " + word);
  try {
    return DayNumberOf(Number(line, word.substr(0, 4)), Number(line, word.substr(5, 2)),
                       Number(line, word.substr(8, 2)));
  } catch (const std::invalid_argument& error) {
    // Turns the date error into one that names the line.
    line.Fail(error.what());
  }
}

int Status(const Line& line, const std::string& word) {
  if (word == "active") return kStatusActive;
  if (word == "deleted") return kStatusDeleted;
  return Number(line, word);
}

// "0-3,7,12" -> {0, 1, 2, 3, 7, 12}
std::set<int> Conferences(const Line& line, const std::string& list) {
  // A set, so repeated numbers and overlapping ranges such as "0-3,2" merge.
  std::set<int> result;
  std::stringstream parts(list);
  std::string part;
  while (std::getline(parts, part, ',')) {
    const size_t dash = part.find('-');
    // Without a dash the length is npos, which takes the whole part. A part that starts with a
    // dash leaves an empty first number and fails, so negative numbers cannot be listed.
    const int first = Number(line, std::string_view(part).substr(0, dash));
    const int last = dash == std::string::npos ? first : Number(line, part.substr(dash + 1));
    if (first > last) line.Fail("empty range: " + part);
    for (int n = first; n <= last; ++n) result.insert(n);
  }
  return result;
}

// Collects the board one statement at a time in board_. The first error throws and abandons what
// was read so far, so a caller gets either the complete board or an exception. An object is good
// for one Parse, which moves the result out.
class Parser {
 public:
  Board Parse(std::string_view text) {
    int number = 0;
    size_t start = 0;
    // Uses <= so that text without a final newline still has its last line read. After that line
    // start is size + 1, which ends the loop. Ignored lines are counted too, which keeps the
    // numbers in errors true to the file.
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      const Line line{++number, Trim(text.substr(start, end - start))};
      if (!line.text.empty() && line.text[0] != '#') Statement(line);
      start = end + 1;
    }
    return std::move(board_);
  }

 private:
  void Statement(const Line& line) {
    const size_t gap = std::min(line.text.find_first_of(" \t"), line.text.size());
    const std::string_view keyword = line.text.substr(0, gap);
    // Handled before the line is split, because these values are free text: blanks inside them are
    // kept and quotes are ordinary characters. With nothing after the keyword the value becomes
    // empty.
    if (keyword == "board" || keyword == "userpath") {
      (keyword == "board" ? board_.config.board_name : board_.config.user_path) =
          std::string(Trim(line.text.substr(gap)));
      return;
    }
    // A known keyword with the wrong number of words falls through to the last branch, except for
    // message and messages, which report their own form.
    const std::vector<std::string> words = Words(line);
    if (keyword == "maxconf" && words.size() == 2) {
      board_.config.max_conference = Number(line, words[1]);
    } else if (keyword == "recordsize" && words.size() == 2) {
      board_.users.record_size = Number(line, words[1]);
    } else if (keyword == "conference" && (words.size() == 3 || words.size() == 4)) {
      ConferenceEntry entry;
      entry.number = Number(line, words[1]);
      if (entry.number < 0 || entry.number > 999) line.Fail("conference out of range");
      // Keeps numbers unique, which Find relies on when it returns the first match.
      if (Find(entry.number)) line.Fail("conference declared twice");
      entry.description = words[2];
      if (words.size() == 4) entry.message_path = words[3];
      board_.conferences.push_back(std::move(entry));
    } else if (keyword == "message") {
      Message(line, words);
    } else if (keyword == "text" && words.size() == 3) {
      ConferenceEntry& entry = Declared(line, words[1]);
      const int count = Number(line, words[2]);
      // A count of zero or less adds nothing.
      for (int i = 0; i < count; ++i) entry.messages.push_back(MessageHeader{.text_block = true});
    } else if (keyword == "messages") {
      MessageRange(line, words);
    } else if (keyword == "user" && words.size() >= 2) {
      User(line, words);
    } else {
      line.Fail("cannot read: " + std::string(line.text));
    }
  }

  void Message(const Line& line, const std::vector<std::string>& words) {
    // Settles the word count first, so the fixed indexes below are within the vector.
    if (words.size() != 5 && !(words.size() == 7 && words[5] == "marker")) {
      line.Fail("message <conf> <number> <date> <status> [marker <n>]");
    }
    ConferenceEntry& entry = Declared(line, words[1]);
    MessageHeader header;
    header.number = Number(line, words[2]);
    header.date = Date(line, words[3]);
    header.status = Status(line, words[4]);
    if (words.size() == 7) header.marker = Number(line, words[6]);
    entry.messages.push_back(header);
  }

  void MessageRange(const Line& line, const std::vector<std::string>& words) {
    // Seven words are required, up to the second date; the options start at index 7.
    if (words.size() < 7 || words[3] != "from" || words[5] != "to") {
      line.Fail("messages <conf> <first>..<last> from <date> to <date> ...");
    }
    ConferenceEntry& entry = Declared(line, words[1]);
    const size_t dots = words[2].find("..");
    if (dots == std::string::npos) line.Fail("range needs <first>..<last>");
    const int first = Number(line, std::string_view(words[2]).substr(0, dots));
    const int last = Number(line, std::string_view(words[2]).substr(dots + 2));
    const int32_t from = Date(line, words[4]);
    const int32_t to = Date(line, words[6]);
    if (first > last || from > to) line.Fail("range runs backwards");
    int every = 0;  // 0: none deleted, 1: all
    int text_blocks = 0;
    // Options may come in any order. If one is repeated or both deletion forms are given, the last
    // one counts.
    for (size_t i = 7; i < words.size(); ++i) {
      if (words[i] == "deleted") {
        every = 1;
      } else if (words[i] == "every" && i + 2 < words.size() && words[i + 2] == "deleted") {
        const std::string& nth = words[i + 1];
        // The two-letter ending is cut off without a look at it, so 2nd, 3rd and 10th all work;
        // fewer than three characters would leave no digit.
        if (nth.size() < 3) line.Fail("every <k>th deleted");
        every = Number(line, std::string_view(nth).substr(0, nth.size() - 2));
        if (every < 1) line.Fail("every <k>th deleted");
        // Steps over the number and "deleted"; the loop's own increment steps over "every".
        i += 2;
      } else if (words[i] == "text" && i + 1 < words.size()) {
        text_blocks = Number(line, words[++i]);
      } else {
        line.Fail("cannot read: " + words[i]);
      }
    }
    // Worked out in 64 bits, since last - first + 1 can exceed an int when the range is very wide.
    const int64_t count = int64_t(last) - first + 1;
    for (int64_t i = 0; i < count; ++i) {
      MessageHeader header;
      header.number = int(first + i);
      // The first message gets the first date and the last gets the last. For 1300..1304 over 8
      // days, message i falls on day 8 * i / 4, so 0, 2, 4, 6 and 8. Division rounds down, so
      // messages share dates when there are more of them than days. A single message is treated
      // apart because count - 1 would be a zero divisor.
      header.date = count == 1 ? from : int32_t(from + (int64_t(to) - from) * i / (count - 1));
      // Counts positions in the range and not message numbers: with every 2nd deleted, 1300..1304
      // loses 1301 and 1303.
      header.status = every > 0 && (i + 1) % every == 0 ? kStatusDeleted : kStatusActive;
      entry.messages.push_back(header);
      for (int t = 0; t < text_blocks; ++t) {
        entry.messages.push_back(MessageHeader{.text_block = true});
      }
    }
  }

  // Reads the options in any order after the name. A second join replaces the first, while
  // lastread entries add up, a later one winning for the same conference.
  void User(const Line& line, const std::vector<std::string>& words) {
    UserEntry user;
    user.name = words[1];
    size_t i = 2;
    while (i < words.size()) {
      if (words[i] == "marker" && i + 1 < words.size()) {
        // Number reads a signed int, so a marker with all 32 bits set is written as -1, which
        // converts to 0xFFFFFFFF.
        user.marker = uint32_t(Number(line, words[i + 1]));
        i += 2;
      } else if (words[i] == "join" && i + 1 < words.size()) {
        user.joined = Conferences(line, words[i + 1]);
        i += 2;
      } else if (words[i] == "lastread") {
        // Takes words for as long as they hold a colon; the first one without is read as the next
        // option.
        for (++i; i < words.size() && words[i].find(':') != std::string::npos; ++i) {
          const size_t colon = words[i].find(':');
          user.last_read[Number(line, std::string_view(words[i]).substr(0, colon))] =
              Number(line, std::string_view(words[i]).substr(colon + 1));
        }
      } else {
        line.Fail("cannot read: " + words[i]);
      }
    }
    board_.users.users.push_back(std::move(user));
  }

  // The pointer is into the conferences vector and holds only until another conference is added.
  // Callers use it within a single statement that adds none.
  ConferenceEntry* Find(int number) {
    for (ConferenceEntry& entry : board_.conferences) {
      if (entry.number == number) return &entry;
    }
    return nullptr;
  }

  // Lets message and text statements append only to a conference declared on an earlier line.
  ConferenceEntry& Declared(const Line& line, const std::string& word) {
    ConferenceEntry* entry = Find(Number(line, word));
    if (entry == nullptr) line.Fail("conference " + word + " not declared");
    return *entry;
  }

  Board board_;
};

}  // namespace

// Uses a new Parser per call, so nothing carries over from one text to the next.
Board ParseBoardText(std::string_view text) { return Parser().Parse(text); }

Board ReadBoardText(const std::string& path) {
  // Binary mode leaves line ends as they are in the file; Trim removes any "\r".
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw BoardTextError("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, which is long enough because the parser
  // copies what it keeps into strings. An empty file gives a board with its default values.
  return ParseBoardText(text.str());
}

}  // namespace rolstat::board
