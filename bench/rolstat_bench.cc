// rolstat_bench: times rolstat on a large board against the read floors.
//
//   rolstat_bench [--board DIR] [--runs N] [--blocks N] [--users N]
//                 [--record-size N] [--rolstat PROGRAM] [--no-countdown]
//                 [--no-cold] [--no-instructions]
//
// Writes the large board into DIR once (reused while its parameters stay
// the same), warms the page cache, then for each of N rounds measures
//   (c) the record-size read floor: pread over the message file in 512-byte
//       requests, then over the user file in requests of its record size;
//   (d) the bandwidth floor: both files read from start to end in 1 MiB
//       requests, as a plain copy reads them;
//   (e) cat of both files to /dev/null, and
//   (a) a whole run of rolstat with output not a terminal, one after the
//       other, in turn each first;
//   (b) a whole run in an 80x25 pseudo-terminal, its output read and discarded;
// then N cold rounds of (a) and (d), each after both files were evicted from
// the page cache (and checked to be out), and one run of rolstat under
// cachegrind, which counts its user-space instructions, on that board and
// on a smaller one whose newest date changes often (written beside it). It prints the
// median and minimum of each, the ratios against the targets, the
// instructions per record read, the peak resident memory of (a) on this
// board and on the small sample board, the bytes written to the terminal in
// (b), and the CPU share of the 15-second countdown on the fatal-error
// screen. Last, on the large board, the date-heavy one and two user-heavy
// ones (128 MiB of messages with 100,000 users of 5,000 bytes, and with
// 1,000,000 users of 1,000 bytes), rolstat against the least-work reader:
// that both give the same figures and list, instructions a record with each
// one's start-up left out, and hot wall times in rounds of rolstat, the
// reader and cat, pair by pair.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench_board.h"
#include "child_run.h"
#include "data/layouts.h"
#include "instruction_count.h"
#include "page_cache.h"
#include "read_floor.h"
#include "reader_compare.h"

namespace rolstat::bench {
namespace {

constexpr int kTerminalRows = 25;
constexpr int kTerminalColumns = 80;
// The request size of the bandwidth floor (d).
constexpr size_t kStreamRequest = size_t{1} << 20;

// The targets, as ratios of medians from one run.
constexpr double kHotTarget = 1.10;       // (a) / (e), files in the page cache: the median pair
constexpr double kColdTarget = 1.10;      // (a) / (d), files evicted first
constexpr double kTerminalTarget = 1.10;  // (b) / (a)
// User-space instructions of a whole run per record read (message-file
// blocks and user records): cachegrind's count, the same on any load.
constexpr double kInstructionTarget = 35;
// The same on the date-heavy board, whose newest date changes often.
constexpr double kDateInstructionTarget = 40;

struct Options {
  std::string board_dir = ROLSTAT_BENCH_BOARD_DIR;
  std::string sample_dir = ROLSTAT_SAMPLE_BOARD_DIR;
  std::string program = ROLSTAT_PROGRAM;
  std::string launcher = ROLSTAT_BENCH_LAUNCHER;
  std::string reader = ROLSTAT_BENCH_READER;
  int runs = 5;
  bool countdown = true;
  bool cold = true;
  bool instructions = true;
  bool against_reader = true;
  board::LargeBoardParams params;
};

int Usage() {
  std::fputs(
      "usage: rolstat_bench [--board DIR] [--runs N] [--blocks N] [--users N]\n"
      "                     [--record-size N] [--rolstat PROGRAM] [--no-countdown]\n"
      "                     [--no-cold] [--no-instructions] [--no-reader]\n",
      stderr);
  return 2;
}

bool ParseCount(const char* text, long long limit, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return *text >= '0' && *text <= '9' && *end == '\0' && value >= 1 && value <= limit;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--no-countdown") {
      options.countdown = false;
      continue;
    }
    if (option == "--no-cold") {
      options.cold = false;
      continue;
    }
    if (option == "--no-instructions") {
      options.instructions = false;
      continue;
    }
    if (option == "--no-reader") {
      options.against_reader = false;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value_text = argv[++i];
    long long value = 0;
    if (option == "--board") {
      options.board_dir = value_text;
    } else if (option == "--rolstat") {
      options.program = value_text;
    } else if (option == "--runs" && ParseCount(value_text, 1000, value)) {
      options.runs = static_cast<int>(value);
    } else if (option == "--blocks" && ParseCount(value_text, 4194303, value) && value >= 2) {
      options.params.message_blocks = static_cast<size_t>(value);
    } else if (option == "--users" && ParseCount(value_text, 10000000, value)) {
      options.params.users = static_cast<int>(value);
    } else if (option == "--record-size" && ParseCount(value_text, kUserRecordSizeLimit, value)) {
      options.params.record_size = static_cast<int>(value);
    } else {
      return false;
    }
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// 1234567 as "1,234,567".
std::string Grouped(unsigned long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// The program `name` in the first directory of PATH that has it.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr && *path != '\0' ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= directories.size()) {
    size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    const std::string directory = end > start ? directories.substr(start, end - start) : ".";
    const std::string candidate = directory + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  throw std::runtime_error(name + " not found on PATH");
}

struct Series {
  std::vector<double> wall;
  std::vector<double> cpu;
  void Add(const Cost& cost) {
    wall.push_back(cost.wall);
    cpu.push_back(cost.Cpu());
  }
};

void PrintSeries(const char* name, const Series& series) {
  std::printf("  %-40s %8.3f s %8.3f s %8.3f s\n", name, Median(series.wall), Min(series.wall),
              Median(series.cpu));
}

ChildCost RequireExit(const ChildCost& cost, int expected, const char* what) {
  if (cost.exit_status != expected) {
    throw std::runtime_error(std::string(what) + ": rolstat exited with " +
                             std::to_string(cost.exit_status) + ", not " +
                             std::to_string(expected));
  }
  return cost;
}

// The date-heavy board: 262,144 blocks (128 MiB) and 20,000 users, the
// headers' dates rising over 23 years, so that the newest date changes at
// about every eighth active header, 8,000 times and more.
board::LargeBoardParams DateBoardParams() {
  board::LargeBoardParams p;
  p.message_blocks = 262144;
  p.users = 20000;
  p.last_year = 2012;
  return p;
}

// The user-heavy boards: 262,144 blocks (128 MiB) and many users.
board::LargeBoardParams UserBoardParams(int users, int record_size) {
  board::LargeBoardParams p;
  p.message_blocks = 262144;
  p.users = users;
  p.record_size = record_size;
  return p;
}

void PrintBoard(const BenchBoard& board) {
  const board::LargeBoardParams& p = board.params;
  std::printf("board %s (%s)\n", board.dir.c_str(), board.reused ? "reused" : "written now");
  std::printf("  MSG%03d.DAT: %s bytes, %s blocks of 512, %s headers, %s active\n", p.conference,
              Grouped(p.message_blocks * kMessageBlockSize).c_str(),
              Grouped(p.message_blocks).c_str(), Grouped(board.counts.headers).c_str(),
              Grouped(board.counts.active_headers).c_str());
  std::printf("  ALLUSERS.DAT: %s users of %s bytes, %s joined to conference %d\n",
              Grouped(static_cast<unsigned>(p.users)).c_str(),
              Grouped(static_cast<unsigned>(p.record_size)).c_str(),
              Grouped(board.counts.joined_users).c_str(), p.conference);
}

// What the rounds measured.
struct Measured {
  // Hot: the floors, cat, and rolstat without and with a terminal.
  Series records, stream, copied, plain, terminal;
  std::vector<double> over_cat;  // (a) / (e), round by round
  std::vector<double> terminal_bytes, terminal_frames;
  long large_peak = 0;
  long sample_peak = 0;
  uint64_t record_bytes = 0;
  uint64_t stream_bytes = 0;
  // Cold, and what eviction could not take out before a cold measurement.
  Series cold_stream, cold_plain;
  std::vector<std::string> stayed;
  // Under cachegrind: on the large board and on the date-heavy one.
  InstructionCount count, date_count;
  uint64_t date_records = 0;
  // The countdown on the fatal-error screen.
  bool countdown = false;
  TerminalRun countdown_run;
};

struct Commands {
  std::vector<FloorRead> record_reads, stream_reads;
  std::vector<std::string> large_files;
  ChildCommand large, sample, cat;
};

// A copy of the sample board in a folder of the benchmark's own, beside
// its boards, made anew for each benchmark: the runs there write their
// reports into it, and the build's sample board is left as it was.
std::string SampleBoardCopy(const Options& options) {
  const std::filesystem::path copy = options.board_dir + "-sample";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(options.sample_dir, copy, std::filesystem::copy_options::recursive);
  return copy.string();
}

Commands CommandsFor(const Options& options, const BenchBoard& board, const std::string& sample) {
  const board::LargeBoardParams& p = board.params;
  Commands c;
  c.record_reads = {{board.message_file, kMessageBlockSize, kMessageBlockSize, 0},
                    {board.user_file, static_cast<size_t>(p.record_size),
                     static_cast<size_t>(p.record_size), kUserHeaderSize}};
  c.stream_reads = {{board.message_file, 0, kStreamRequest, 0},
                    {board.user_file, 0, kStreamRequest, 0}};
  c.large_files = {board.message_file, board.user_file};
  c.large = {options.launcher, options.program, {std::to_string(p.conference)}, board.dir};
  c.sample = {options.launcher, options.program, {"7"}, sample};
  c.cat = {options.launcher, FindProgram("cat"), c.large_files, board.dir};
  return c;
}

void MeasureHot(const Options& options, const Commands& c, Measured& m) {
  for (int round = 0; round < options.runs; ++round) {
    m.records.Add(ReadFloor(c.record_reads, m.record_bytes));
    m.stream.Add(ReadFloor(c.stream_reads, m.stream_bytes));
    // (a) and (e) back to back, each first in every other round, so that a
    // change in the machine's load weighs on both alike.
    ChildCost a, e;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (round % 2 == 0)) {
        e = RequireExit(RunWithoutTerminal(c.cat), 0, "cat (e)");
      } else {
        a = RequireExit(RunWithoutTerminal(c.large), 0, "run (a)");
      }
    }
    m.copied.Add(e.cost);
    m.plain.Add(a.cost);
    m.over_cat.push_back(a.cost.wall / e.cost.wall);
    m.large_peak = std::max(m.large_peak, a.peak_kib);
    const TerminalRun b = RunInTerminal(c.large, kTerminalRows, kTerminalColumns);
    RequireExit(b.child, 0, "run (b)");
    m.terminal.Add(b.child.cost);
    m.terminal_bytes.push_back(static_cast<double>(b.bytes));
    m.terminal_frames.push_back(static_cast<double>(b.frames));
    m.sample_peak = std::max(m.sample_peak,
                             RequireExit(RunWithoutTerminal(c.sample), 0, "sample board").peak_kib);
  }
}

// Each measurement starts with both files out of the page cache.
void MeasureCold(const Options& options, const Commands& c, Measured& m) {
  auto evict = [&](const char* before, int round) {
    const Residency left = EvictFromPageCache(c.large_files);
    if (left.resident > 0) {
      m.stayed.push_back(Grouped(left.resident) + " of " + Grouped(left.total) + " bytes before " +
                         before + " in cold round " + std::to_string(round + 1));
    }
  };
  for (int round = 0; round < options.runs; ++round) {
    evict("(d)", round);
    m.cold_stream.Add(ReadFloor(c.stream_reads, m.stream_bytes));
    evict("(a)", round);
    m.cold_plain.Add(RequireExit(RunWithoutTerminal(c.large), 0, "cold run (a)").cost);
  }
  WarmPageCache(c.large_files);
}

InstructionCount CountRun(const Options& options, const BenchBoard& board) {
  std::fflush(stdout);
  InstructionCount count =
      CountInstructions(options.program, {std::to_string(board.params.conference)}, board.dir);
  if (count.measured && count.exit_status != 0) {
    throw std::runtime_error("run under cachegrind: rolstat exited with " +
                             std::to_string(count.exit_status));
  }
  return count;
}

void PrintTimes(const Options& options, const Measured& m) {
  std::printf("\n  %-40s %10s %10s %10s\n", "page cache hot", "wall", "min wall", "CPU");
  PrintSeries("(c) record-size read floor (pread)", m.records);
  PrintSeries("(d) bandwidth floor (1 MiB reads)", m.stream);
  PrintSeries("(e) cat of both files to /dev/null", m.copied);
  PrintSeries("(a) rolstat, output not a terminal", m.plain);
  PrintSeries("(b) rolstat in an 80x25 pseudo-terminal", m.terminal);
  std::printf("  (c) reads %s bytes, (d) %s bytes\n", Grouped(m.record_bytes).c_str(),
              Grouped(m.stream_bytes).c_str());
  if (options.cold) {
    std::printf("\n  %-40s %10s %10s %10s\n", "page cache cold (files evicted first)", "wall",
                "min wall", "CPU");
    PrintSeries("(d) bandwidth floor (1 MiB reads)", m.cold_stream);
    PrintSeries("(a) rolstat, output not a terminal", m.cold_plain);
    if (m.stayed.empty()) {
      std::printf(
          "  eviction: both files wholly out of the page cache before every cold "
          "measurement (mincore)\n");
    } else {
      std::printf("  eviction INCOMPLETE, cold figures are too low; still cached:\n");
      for (const std::string& line : m.stayed) std::printf("    %s\n", line.c_str());
    }
  }
  std::printf("\n");
}

void PrintInstructions(const char* board, const InstructionCount& count, uint64_t records_read,
                       double target) {
  if (!count.measured) {
    std::printf("instructions (cachegrind), %s: not measured, %s   target <= %.0f: NOT met\n",
                board, count.note.c_str(), target);
    return;
  }
  const double per_record =
      static_cast<double>(count.instructions) / static_cast<double>(records_read);
  std::printf(
      "instructions (cachegrind), %s: %s for %s records read (message-file blocks and user "
      "records), %.1f a record   target <= %.0f: %s\n",
      board, Grouped(count.instructions).c_str(), Grouped(records_read).c_str(), per_record, target,
      Verdict(per_record <= target));
}

void PrintFigures(const Options& options, const BenchBoard& board, const Measured& m) {
  const board::LargeBoardParams& p = board.params;
  const double hot = Median(m.over_cat);
  std::printf("hot (a)/(e) = %.3f   (median of %zu pairs, %.3f to %.3f)   target <= %.2f: %s\n",
              hot, m.over_cat.size(), Min(m.over_cat),
              *std::max_element(m.over_cat.begin(), m.over_cat.end()), kHotTarget,
              Verdict(hot <= kHotTarget));
  if (options.cold) {
    const double cold = Median(m.cold_plain.wall) / Median(m.cold_stream.wall);
    std::printf("cold (a)/(d) = %.3f   (min/min %.3f)   target <= %.2f: %s\n", cold,
                Min(m.cold_plain.wall) / Min(m.cold_stream.wall), kColdTarget,
                Verdict(cold <= kColdTarget && m.stayed.empty()));
  }
  const double b_over_a = Median(m.terminal.wall) / Median(m.plain.wall);
  std::printf("(b)/(a) = %.3f   (min/min %.3f)   target <= %.2f: %s\n", b_over_a,
              Min(m.terminal.wall) / Min(m.plain.wall), kTerminalTarget,
              Verdict(b_over_a <= kTerminalTarget));
  std::printf("hot (a)/(d) = %.3f   (min/min %.3f)   for reference\n",
              Median(m.plain.wall) / Median(m.stream.wall), Min(m.plain.wall) / Min(m.stream.wall));
  std::printf("(a)/(c) = %.3f   (min/min %.3f)   for reference\n",
              Median(m.plain.wall) / Median(m.records.wall),
              Min(m.plain.wall) / Min(m.records.wall));
  if (options.instructions) {
    PrintInstructions("benchmark board", m.count, p.message_blocks + static_cast<uint64_t>(p.users),
                      kInstructionTarget);
    PrintInstructions("date-heavy board", m.date_count, m.date_records, kDateInstructionTarget);
  }
  const long difference = std::labs(m.large_peak - m.sample_peak);
  std::printf(
      "peak resident memory of (a): large board %s KiB, sample board %s KiB, "
      "difference %ld KiB   target <= 1024 KiB: %s\n",
      Grouped(static_cast<unsigned long>(m.large_peak)).c_str(),
      Grouped(static_cast<unsigned long>(m.sample_peak)).c_str(), difference,
      Verdict(difference <= 1024));
  const double frames = Median(m.terminal_frames);
  const double seconds = Median(m.terminal.wall);
  // The first frame and the final one go out at once; the pace applies to
  // those between, which a short run makes the greater share.
  const double paced = std::max(frames - 2, 0.0) / seconds;
  std::printf(
      "terminal output of (b): %s bytes in %.0f frames, %.1f a second besides the first "
      "and the final one, for %s active messages   target <= ~60 frames per second: %s\n",
      Grouped(static_cast<unsigned long long>(Median(m.terminal_bytes))).c_str(), frames, paced,
      Grouped(board.counts.active_headers).c_str(), Verdict(paced <= 65));
  if (m.countdown) {
    const TerminalRun& run = m.countdown_run;
    const double share = 100 * run.child.cost.Cpu() / run.child.cost.wall;
    std::printf(
        "15-second countdown: %.2f s wall, %.3f s user + %.3f s system = %.3f%% of a "
        "core, %s bytes to the terminal   target < 1%%: %s\n",
        run.child.cost.wall, run.child.cost.user, run.child.cost.system, share,
        Grouped(run.bytes).c_str(), Verdict(share < 1));
  }
}

// rolstat against the least-work reader on every board measured.
void AgainstReader(const Options& options, const BenchBoard& board,
                   const std::optional<BenchBoard>& dates) {
  const ReaderPrograms programs{options.launcher, options.program, options.reader,
                                FindProgram("cat")};
  std::vector<std::pair<std::string, BenchBoard>> boards = {{"benchmark board", board}};
  if (dates) boards.emplace_back("date-heavy board", *dates);
  boards.emplace_back(
      "128 MiB, 100,000 users of 5,000 bytes",
      EnsureBenchBoard(options.board_dir + "-users", UserBoardParams(100000, 5000)));
  boards.emplace_back(
      "128 MiB, 1,000,000 users of 1,000 bytes",
      EnsureBenchBoard(options.board_dir + "-many-users", UserBoardParams(1000000, 1000)));
  std::printf("\n");
  std::fflush(stdout);
  const StartUp start_up = options.instructions ? CountStartUp(programs, board.dir) : StartUp{};
  if (start_up.rolstat.measured && start_up.reader.measured) {
    std::printf("start-up: rolstat --version %s instructions, the reader's empty run %s\n",
                Grouped(start_up.rolstat.instructions).c_str(),
                Grouped(start_up.reader.instructions).c_str());
  }
  for (const auto& [name, each] : boards) {
    CheckReaderAgrees(programs, each);
    PrintAgainstReader(
        MeasureAgainstReader(programs, each, name, options.runs, options.instructions), start_up);
  }
  std::printf("the reader's figures and user list: the same as rolstat's on every board\n");
}

int Run(const Options& options) {
  const BenchBoard board = EnsureBenchBoard(options.board_dir, options.params);
  std::printf("rolstat benchmark on %ld processors, %d runs (median, min)\n",
              sysconf(_SC_NPROCESSORS_ONLN), options.runs);
  PrintBoard(board);
  std::optional<BenchBoard> dates;
  if (options.instructions) {
    dates = EnsureBenchBoard(options.board_dir + "-dates", DateBoardParams());
    PrintBoard(*dates);
  }

  const Commands commands = CommandsFor(options, board, SampleBoardCopy(options));
  WarmPageCache(commands.large_files);
  RequireExit(RunWithoutTerminal(commands.large), 0, "warm-up run");
  Measured m;
  MeasureHot(options, commands, m);
  if (options.cold) MeasureCold(options, commands, m);
  if (options.instructions) {
    m.count = CountRun(options, board);
    m.date_count = CountRun(options, *dates);
    m.date_records = dates->params.message_blocks + static_cast<uint64_t>(dates->params.users);
  }
  if (options.countdown) {
    // One above the highest conference: the fatal-error screen and its countdown.
    const std::string beyond = std::to_string(std::max(board.params.conference, 1) + 1);
    const ChildCommand countdown{options.launcher, options.program, {beyond}, board.dir};
    std::fflush(stdout);
    m.countdown_run = RunInTerminal(countdown, kTerminalRows, kTerminalColumns);
    RequireExit(m.countdown_run.child, 4, "countdown");
    m.countdown = true;
  }

  PrintTimes(options, m);
  PrintFigures(options, board, m);
  if (options.against_reader) AgainstReader(options, board, dates);
  return 0;
}

}  // namespace
}  // namespace rolstat::bench

int main(int argc, char** argv) {
  rolstat::bench::Options options;
  if (!rolstat::bench::ParseOptions(argc, argv, options)) return rolstat::bench::Usage();
  try {
    return rolstat::bench::Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rolstat_bench: %s\n", error.what());
    return 1;
  }
}
