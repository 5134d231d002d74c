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
// cachegrind, which counts its user-space instructions. It prints the
// median and minimum of each, the ratios against the targets, the
// instructions per record read, the peak resident memory of (a) on this
// board and on the small sample board, the bytes written to the terminal in
// (b), and the CPU share of the 15-second countdown on the fatal-error
// screen.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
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

namespace rolstat::bench {
namespace {

constexpr int kTerminalRows = 25;
constexpr int kTerminalColumns = 80;
// The request size of the bandwidth floor (d).
constexpr size_t kStreamRequest = size_t{1} << 20;

// The targets, as ratios of medians from one run.
constexpr double kHotTarget = 1.25;       // (a) / (e), files in the page cache: the median pair
constexpr double kColdTarget = 1.10;      // (a) / (d), files evicted first
constexpr double kTerminalTarget = 1.10;  // (b) / (a)
// User-space instructions of a whole run per record read (message-file
// blocks and user records): cachegrind's count, the same on any load.
constexpr double kInstructionTarget = 80;

struct Options {
  std::string board_dir = ROLSTAT_BENCH_BOARD_DIR;
  std::string sample_dir = ROLSTAT_SAMPLE_BOARD_DIR;
  std::string program = ROLSTAT_PROGRAM;
  std::string launcher = ROLSTAT_BENCH_LAUNCHER;
  int runs = 5;
  bool countdown = true;
  bool cold = true;
  bool instructions = true;
  board::LargeBoardParams params;
};

int Usage() {
  std::fputs(
      "usage: rolstat_bench [--board DIR] [--runs N] [--blocks N] [--users N]\n"
      "                     [--record-size N] [--rolstat PROGRAM] [--no-countdown]\n"
      "                     [--no-cold] [--no-instructions]\n",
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

int Run(const Options& options) {
  const BenchBoard board = EnsureBenchBoard(options.board_dir, options.params);
  const board::LargeBoardParams& p = board.params;
  const std::string conference = std::to_string(p.conference);
  std::printf("rolstat benchmark on %ld processors, %d runs (median, min)\n",
              sysconf(_SC_NPROCESSORS_ONLN), options.runs);
  std::printf("board %s (%s)\n", board.dir.c_str(), board.reused ? "reused" : "written now");
  std::printf("  MSG%03d.DAT: %s bytes, %s blocks of 512, %s headers, %s active\n", p.conference,
              Grouped(p.message_blocks * kMessageBlockSize).c_str(),
              Grouped(p.message_blocks).c_str(), Grouped(board.counts.headers).c_str(),
              Grouped(board.counts.active_headers).c_str());
  std::printf("  ALLUSERS.DAT: %s users of %s bytes, %s joined to conference %d\n",
              Grouped(static_cast<unsigned>(p.users)).c_str(),
              Grouped(static_cast<unsigned>(p.record_size)).c_str(),
              Grouped(board.counts.joined_users).c_str(), p.conference);

  const std::vector<FloorRead> record_reads{
      {board.message_file, kMessageBlockSize, kMessageBlockSize, 0},
      {board.user_file, static_cast<size_t>(p.record_size), static_cast<size_t>(p.record_size),
       kUserHeaderSize}};
  const std::vector<FloorRead> stream_reads{{board.message_file, 0, kStreamRequest, 0},
                                            {board.user_file, 0, kStreamRequest, 0}};
  const std::vector<std::string> large_files{board.message_file, board.user_file};
  WarmPageCache(large_files);

  const ChildCommand large{options.launcher, options.program, {conference}, board.dir};
  const ChildCommand sample{options.launcher, options.program, {"7"}, options.sample_dir};
  const ChildCommand cat{options.launcher, FindProgram("cat"), large_files, board.dir};
  RequireExit(RunWithoutTerminal(large), 0, "warm-up run");

  Series records, stream, copied, plain, terminal;
  std::vector<double> over_cat;  // (a) / (e), round by round
  std::vector<double> terminal_bytes, terminal_frames;
  long large_peak = 0;
  long sample_peak = 0;
  uint64_t record_bytes = 0;
  uint64_t stream_bytes = 0;
  for (int round = 0; round < options.runs; ++round) {
    records.Add(ReadFloor(record_reads, record_bytes));
    stream.Add(ReadFloor(stream_reads, stream_bytes));
    // (a) and (e) back to back, each first in every other round, so that a
    // change in the machine's load weighs on both alike.
    ChildCost a, e;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (round % 2 == 0)) {
        e = RequireExit(RunWithoutTerminal(cat), 0, "cat (e)");
      } else {
        a = RequireExit(RunWithoutTerminal(large), 0, "run (a)");
      }
    }
    copied.Add(e.cost);
    plain.Add(a.cost);
    over_cat.push_back(a.cost.wall / e.cost.wall);
    large_peak = std::max(large_peak, a.peak_kib);
    const TerminalRun b = RunInTerminal(large, kTerminalRows, kTerminalColumns);
    RequireExit(b.child, 0, "run (b)");
    terminal.Add(b.child.cost);
    terminal_bytes.push_back(static_cast<double>(b.bytes));
    terminal_frames.push_back(static_cast<double>(b.frames));
    sample_peak =
        std::max(sample_peak, RequireExit(RunWithoutTerminal(sample), 0, "sample board").peak_kib);
  }

  // Cold: each measurement starts with both files out of the page cache.
  Series cold_stream, cold_plain;
  std::vector<std::string> stayed;  // what eviction could not take out
  auto evict = [&](const char* before, int round) {
    const Residency left = EvictFromPageCache(large_files);
    if (left.resident > 0) {
      stayed.push_back(Grouped(left.resident) + " of " + Grouped(left.total) + " bytes before " +
                       before + " in cold round " + std::to_string(round + 1));
    }
  };
  for (int round = 0; options.cold && round < options.runs; ++round) {
    evict("(d)", round);
    cold_stream.Add(ReadFloor(stream_reads, stream_bytes));
    evict("(a)", round);
    cold_plain.Add(RequireExit(RunWithoutTerminal(large), 0, "cold run (a)").cost);
  }
  if (options.cold) WarmPageCache(large_files);

  InstructionCount count;
  if (options.instructions) {
    std::fflush(stdout);
    count = CountInstructions(options.program, {conference}, board.dir);
    if (count.measured && count.exit_status != 0) {
      throw std::runtime_error("run under cachegrind: rolstat exited with " +
                               std::to_string(count.exit_status));
    }
  }

  std::printf("\n  %-40s %10s %10s %10s\n", "page cache hot", "wall", "min wall", "CPU");
  PrintSeries("(c) record-size read floor (pread)", records);
  PrintSeries("(d) bandwidth floor (1 MiB reads)", stream);
  PrintSeries("(e) cat of both files to /dev/null", copied);
  PrintSeries("(a) rolstat, output not a terminal", plain);
  PrintSeries("(b) rolstat in an 80x25 pseudo-terminal", terminal);
  std::printf("  (c) reads %s bytes, (d) %s bytes\n", Grouped(record_bytes).c_str(),
              Grouped(stream_bytes).c_str());
  if (options.cold) {
    std::printf("\n  %-40s %10s %10s %10s\n", "page cache cold (files evicted first)", "wall",
                "min wall", "CPU");
    PrintSeries("(d) bandwidth floor (1 MiB reads)", cold_stream);
    PrintSeries("(a) rolstat, output not a terminal", cold_plain);
    if (stayed.empty()) {
      std::printf(
          "  eviction: both files wholly out of the page cache before every cold "
          "measurement (mincore)\n");
    } else {
      std::printf("  eviction INCOMPLETE, cold figures are too low; still cached:\n");
      for (const std::string& line : stayed) std::printf("    %s\n", line.c_str());
    }
  }
  std::printf("\n");

  const double hot = Median(over_cat);
  std::printf("hot (a)/(e) = %.3f   (median of %zu pairs, %.3f to %.3f)   target <= %.2f: %s\n",
              hot, over_cat.size(), Min(over_cat),
              *std::max_element(over_cat.begin(), over_cat.end()), kHotTarget,
              Verdict(hot <= kHotTarget));
  if (options.cold) {
    const double cold = Median(cold_plain.wall) / Median(cold_stream.wall);
    std::printf("cold (a)/(d) = %.3f   (min/min %.3f)   target <= %.2f: %s\n", cold,
                Min(cold_plain.wall) / Min(cold_stream.wall), kColdTarget,
                Verdict(cold <= kColdTarget && stayed.empty()));
  }
  const double b_over_a = Median(terminal.wall) / Median(plain.wall);
  std::printf("(b)/(a) = %.3f   (min/min %.3f)   target <= %.2f: %s\n", b_over_a,
              Min(terminal.wall) / Min(plain.wall), kTerminalTarget,
              Verdict(b_over_a <= kTerminalTarget));
  std::printf("hot (a)/(d) = %.3f   (min/min %.3f)   for reference\n",
              Median(plain.wall) / Median(stream.wall), Min(plain.wall) / Min(stream.wall));
  std::printf("(a)/(c) = %.3f   (min/min %.3f)   for reference\n",
              Median(plain.wall) / Median(records.wall), Min(plain.wall) / Min(records.wall));
  if (options.instructions && count.measured) {
    const uint64_t records_read = p.message_blocks + static_cast<uint64_t>(p.users);
    const double per_record =
        static_cast<double>(count.instructions) / static_cast<double>(records_read);
    std::printf(
        "instructions (cachegrind): %s for %s records read (message-file blocks and user "
        "records), %.1f a record   target <= %.0f: %s\n",
        Grouped(count.instructions).c_str(), Grouped(records_read).c_str(), per_record,
        kInstructionTarget, Verdict(per_record <= kInstructionTarget));
  } else if (options.instructions) {
    std::printf("instructions (cachegrind): not measured, %s   target <= %.0f: NOT met\n",
                count.note.c_str(), kInstructionTarget);
  }
  const long difference = std::labs(large_peak - sample_peak);
  std::printf(
      "peak resident memory of (a): large board %s KiB, sample board %s KiB, "
      "difference %ld KiB   target <= 1024 KiB: %s\n",
      Grouped(static_cast<unsigned long>(large_peak)).c_str(),
      Grouped(static_cast<unsigned long>(sample_peak)).c_str(), difference,
      Verdict(difference <= 1024));
  const double frames = Median(terminal_frames);
  const double seconds = Median(terminal.wall);
  // The first frame and the final one go out at once; the pace applies to
  // those between, which a short run makes the greater share.
  const double paced = std::max(frames - 2, 0.0) / seconds;
  std::printf(
      "terminal output of (b): %s bytes in %.0f frames, %.1f a second besides the first "
      "and the final one, for %s active messages   target <= ~60 frames per second: %s\n",
      Grouped(static_cast<unsigned long long>(Median(terminal_bytes))).c_str(), frames, paced,
      Grouped(board.counts.active_headers).c_str(), Verdict(paced <= 65));

  if (options.countdown) {
    // One above the highest conference: the fatal-error screen and its countdown.
    const std::string beyond = std::to_string(std::max(p.conference, 1) + 1);
    const ChildCommand countdown{options.launcher, options.program, {beyond}, board.dir};
    std::fflush(stdout);
    const TerminalRun run = RunInTerminal(countdown, kTerminalRows, kTerminalColumns);
    RequireExit(run.child, 4, "countdown");
    const double share = 100 * run.child.cost.Cpu() / run.child.cost.wall;
    std::printf(
        "15-second countdown: %.2f s wall, %.3f s user + %.3f s system = %.3f%% of a "
        "core, %s bytes to the terminal   target < 1%%: %s\n",
        run.child.cost.wall, run.child.cost.user, run.child.cost.system, share,
        Grouped(run.bytes).c_str(), Verdict(share < 1));
  }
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
