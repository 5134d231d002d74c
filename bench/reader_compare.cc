/*
 * Checks that rolstat and a minimal reader get the same results from one board, then compares what
 * each costs. CheckReaderAgrees runs both and throws on a difference, so it belongs before
 * MeasureAgainstReader, whose ratios mean little unless the two do the same work.
 * MeasureAgainstReader adds one entry per round to its vectors and, when asked, counts
 * instructions. PrintAgainstReader combines those with the start-up counts from CountStartUp and
 * prints medians against the targets. The report and the list compared are files in the board's
 * folder.
 */
#include "reader_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace rolstat::bench {
namespace {

// Where the reader writes its list, in the board's folder.
constexpr const char* kListName = "READER.LST";
// The report's line before the list, and the one after it.
constexpr const char* kListHeading =
    "     USER NAME           LAST READ           USER NAME           LAST READ\r\n";
const std::string kListEnd(79, '=');
// The targets: rolstat against the reader, each one's start-up left out.
constexpr double kInstructionTarget = 1.5;
// PrintAgainstReader holds this against the whole-run ratio, start-up included; the ratio without
// start-up is printed with no verdict.
constexpr double kHotTarget = 1.03;

// Binary, because the comparisons depend on the exact CR LF bytes.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The order is the reader's own argument order. The list name is relative, so the reader has to
// run with the board's folder as its working directory.
std::vector<std::string> ReaderArguments(const BenchBoard& board) {
  return {board.message_file, board.user_file, std::to_string(board.params.conference), kListName};
}

// Conference 7 gives CONF007.RPT; a number above 999 simply widens the name.
std::string ReportName(const BenchBoard& board) {
  char name[16];
  std::snprintf(name, sizeof name, "CONF%03d.RPT", board.params.conference);
  return board.dir + "/" + name;
}

// The figures as the reader prints them, from rolstat's report: the table
// row's last five fields and the summary's joined and ignoring counts.
std::string ReportFigures(const std::string& report) {
  // The row is the line just before a blank line and a dashed rule. Searching back from row_end -
  // 1 skips the row's own line end and finds the one that closes the line above.
  const size_t row_end = report.find("\r\n\r\n---");
  const size_t row = report.rfind("\r\n", row_end - 1);
  if (row_end == std::string::npos || row == std::string::npos) return "(no table row)";
  std::istringstream fields(report.substr(row + 2, row_end - row - 2));
  std::vector<std::string> words(std::istream_iterator<std::string>(fields), {});
  if (words.size() < 5) return "(table row too short)";
  std::string text = "active";
  // Taken from the end, so the number of words earlier in the row does not matter. The five are
  // active, lowest, highest, oldest and newest.
  for (size_t i = words.size() - 5; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The report marks a number too wide for its column, as in "%12345", while the reader prints
    // plain 12345.
    text += " " + (word[0] == '%' ? word.substr(1) : word);
  }
  // A summary count after its label.
  auto count = [&report](const char* label) {
    const size_t at = report.find(label);
    long value = -1;
    if (at != std::string::npos) {
      // A count too wide for its field follows a "%".
      std::string field = report.substr(at + std::strlen(label), 12);
      std::replace(field.begin(), field.end(), '%', ' ');
      std::istringstream(field) >> value;
    }
    // A missing label leaves -1, which the reader's counts, rising from 0, cannot match.
    return std::to_string(value);
  };
  text += " joined " + count("TOTAL USERS JOINED:") + " " + count("USERS IGNORING CONF:");
  return text + "\n";
}

// Works on a copy, so the caller's values stay in round order. An even count averages the middle
// two: 1.0 and 1.2 give 1.1.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

StartUp CountStartUp(const ReaderPrograms& programs, const std::string& directory) {
  return {CountInstructions(programs.rolstat, {"--version"}, directory),
          CountInstructions(programs.reader, {}, directory)};
}

// Rolstat must run first, since its report is read back from the board's folder.
void CheckReaderAgrees(const ReaderPrograms& programs, const BenchBoard& board) {
  const ChildCost run = RunWithoutTerminal(
      {programs.launcher, programs.rolstat, {std::to_string(board.params.conference)}, board.dir});
  if (run.exit_status != 0) throw std::runtime_error("rolstat failed on " + board.dir);
  const std::string report = ReadWhole(ReportName(board));
  std::string command = "cd '" + board.dir + "' && '" + programs.reader + "'";
  for (const std::string& word : ReaderArguments(board)) command += " '" + word + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) throw std::runtime_error("cannot run " + programs.reader);
  std::string figures;
  char line[256];
  while (std::fgets(line, sizeof line, out) != nullptr) figures += line;
  if (pclose(out) != 0) throw std::runtime_error("the reader failed on " + board.dir);
  // Both sides end in a newline; the texts ReportFigures returns for an unreadable table have
  // none, so they never match.
  if (figures != ReportFigures(report)) {
    throw std::runtime_error("the reader's figures differ on " + board.dir + ": " + figures +
                             " against the report's " + ReportFigures(report));
  }
  // The report closes an open last line with the line end it writes next.
  const size_t start = report.find(kListHeading);
  // Searching from the heading on skips any such rule earlier in the report.
  const size_t end = report.find(kListEnd, start);
  const std::string list = ReadWhole(board.dir + "/" + kListName);
  const std::string section = start == std::string::npos || end == std::string::npos
                                  ? std::string()
                                  : report.substr(start + std::strlen(kListHeading),
                                                  end - start - std::strlen(kListHeading));
  // With an odd number of joined users the reader's last line ends in padding without a line end,
  // hence the second form.
  if (section != list && section != list + "\r\n") {
    throw std::runtime_error("the reader's user list differs from the report's on " + board.dir);
  }
}

ReaderBoardMeasured MeasureAgainstReader(const ReaderPrograms& programs, const BenchBoard& board,
                                         const std::string& name, int rounds, bool instructions) {
  ReaderBoardMeasured m;
  m.name = name;
  m.records = board.params.message_blocks + static_cast<uint64_t>(board.params.users);
  const ChildCommand rolstat{
      programs.launcher, programs.rolstat, {std::to_string(board.params.conference)}, board.dir};
  const ChildCommand reader{programs.launcher, programs.reader, ReaderArguments(board), board.dir};
  const ChildCommand cat{
      programs.launcher, programs.cat, {board.message_file, board.user_file}, board.dir};
  // Each program's start-up alone, timed in the same rounds.
  const ChildCommand rolstat_start{programs.launcher, programs.rolstat, {"--version"}, board.dir};
  const ChildCommand reader_start{programs.launcher, programs.reader, {}, board.dir};
  // Warm the page cache and every program.
  for (const ChildCommand* command : {&cat, &reader, &rolstat}) RunWithoutTerminal(*command);
  const ChildCommand* order[] = {&rolstat, &reader, &cat, &rolstat_start, &reader_start};
  constexpr int kTurns = 5;
  for (int round = 0; round < rounds; ++round) {
    double wall[kTurns] = {};
    for (int turn = 0; turn < kTurns; ++turn) {
      // Rotates the starting program: round 0 runs 0 1 2 3 4, round 1 runs 1 2 3 4 0. Times are
      // stored by program, not by turn, so the ratios below hold whatever the order.
      const int which = (round + turn) % kTurns;
      const ChildCost cost = RunWithoutTerminal(*order[which]);
      if (cost.exit_status != 0) throw std::runtime_error("a hot run failed on " + board.dir);
      wall[which] = cost.cost.wall;
    }
    m.over_reader.push_back(wall[0] / wall[1]);
    m.over_cat.push_back(wall[0] / wall[2]);
    m.start_up_ms.push_back((wall[3] - wall[4]) * 1000);
    m.share_of_reader.push_back((wall[3] - wall[4]) / wall[1]);
    // With walls of 0.110 s for rolstat, 0.100 s for the reader, and start-ups of 0.012 s and
    // 0.002 s, the plain ratio is 1.10, the start-up gap 10 ms or 0.10 of the reader's run, and
    // this ratio 0.098 / 0.098 = 1.00.
    m.over_reader_less_start_up.push_back((wall[0] - wall[3]) / (wall[1] - wall[4]));
  }
  if (instructions) {
    std::fflush(stdout);
    // Same arguments as the timed runs, so both figures describe the same work.
    m.rolstat = CountInstructions(programs.rolstat, rolstat.arguments, board.dir);
    m.reader = CountInstructions(programs.reader, reader.arguments, board.dir);
  }
  return m;
}

void PrintAgainstReader(const ReaderBoardMeasured& m, const StartUp& start_up) {
  const double records = static_cast<double>(m.records);
  std::printf("%s, against the least-work reader (%zu rounds):\n", m.name.c_str(),
              m.over_reader.size());
  // All four counts are needed, as the target applies to the ratio with start-up subtracted.
  if (m.rolstat.measured && m.reader.measured && start_up.rolstat.measured &&
      start_up.reader.measured) {
    const double own = static_cast<double>(m.rolstat.instructions) / records;
    const double floor = static_cast<double>(m.reader.instructions) / records;
    const double own_less =
        static_cast<double>(m.rolstat.instructions - start_up.rolstat.instructions) / records;
    const double floor_less =
        static_cast<double>(m.reader.instructions - start_up.reader.instructions) / records;
    // For 200,000 records, 7,000,000 instructions with 1,000,000 of start-up leave 30.0 a record;
    // the reader's 4,100,000 less 100,000 leave 20.0. The ratio is 1.50, which still meets the
    // target.
    const double ratio = own_less / floor_less;
    std::printf(
        "  instructions a record: rolstat %.1f, reader %.1f (%.2fx); start-up left out %.1f / "
        "%.1f = %.2fx   target <= %.2f: %s\n",
        own, floor, own / floor, own_less, floor_less, ratio, kInstructionTarget,
        ratio <= kInstructionTarget ? "met" : "NOT met");
  }
  // The vectors grow together, so this one test also protects the min_element and max_element
  // dereferences on the others.
  if (!m.over_reader.empty()) {
    const double hot = Median(m.over_reader);
    std::printf(
        "  hot wall time, median of the rounds' ratios: rolstat / reader %.3f (%.3f to %.3f)   "
        "target <= %.2f: %s; rolstat / cat %.3f\n",
        hot, *std::min_element(m.over_reader.begin(), m.over_reader.end()),
        *std::max_element(m.over_reader.begin(), m.over_reader.end()), kHotTarget,
        hot <= kHotTarget ? "met" : "NOT met", Median(m.over_cat));
    const std::vector<double>& less = m.over_reader_less_start_up;
    std::printf(
        "  the same, each program's start-up left out: %.3f (%.3f to %.3f); rolstat's start-up "
        "%.2f ms longer than the reader's, %.1f%% of the reader's run\n",
        Median(less), *std::min_element(less.begin(), less.end()),
        *std::max_element(less.begin(), less.end()), Median(m.start_up_ms),
        100 * Median(m.share_of_reader));
  }
}

}  // namespace rolstat::bench
