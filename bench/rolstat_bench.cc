// rolstat_bench: times rolstat on a large board against the plain read floor.
//
//   rolstat_bench [--board DIR] [--runs N] [--blocks N] [--users N]
//                 [--record-size N] [--rolstat PROGRAM] [--no-countdown]
//
// Writes the large board into DIR once (reused while its parameters stay
// the same), warms the page cache, then for each of N rounds measures
//   (c) the read floor: pread over the message file in 512-byte requests,
//       then over the user file in requests of its record size;
//   (a) a whole run of rolstat with output not a terminal;
//   (b) a whole run in an 80x25 pseudo-terminal, its output read and discarded;
// and prints the median and minimum of each, the ratios (a)/(c) and (b)/(a),
// the peak resident memory of (a) on this board and on the small sample board,
// the bytes written to the terminal in (b), and the CPU share of the
// 15-second countdown on the fatal-error screen.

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
#include "read_floor.h"

namespace rolstat::bench {
namespace {

constexpr int kTerminalRows = 25;
constexpr int kTerminalColumns = 80;

struct Options {
  std::string board_dir = ROLSTAT_BENCH_BOARD_DIR;
  std::string sample_dir = ROLSTAT_SAMPLE_BOARD_DIR;
  std::string program = ROLSTAT_PROGRAM;
  std::string launcher = ROLSTAT_BENCH_LAUNCHER;
  int runs = 5;
  bool countdown = true;
  board::LargeBoardParams params;
};

int Usage() {
  std::fputs(
      "usage: rolstat_bench [--board DIR] [--runs N] [--blocks N] [--users N]\n"
      "                     [--record-size N] [--rolstat PROGRAM] [--no-countdown]\n",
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

  const std::vector<FloorRead> floor_reads{
      {board.message_file, kMessageBlockSize, kMessageBlockSize, 0},
      {board.user_file, static_cast<size_t>(p.record_size), static_cast<size_t>(p.record_size),
       kUserHeaderSize}};
  WarmPageCache({board.message_file, board.user_file});

  const ChildCommand large{options.launcher, options.program, {conference}, board.dir};
  const ChildCommand sample{options.launcher, options.program, {"7"}, options.sample_dir};
  RequireExit(RunWithoutTerminal(large), 0, "warm-up run");

  Series floor, plain, terminal;
  std::vector<double> terminal_bytes, terminal_frames;
  long large_peak = 0;
  long sample_peak = 0;
  uint64_t floor_bytes = 0;
  for (int round = 0; round < options.runs; ++round) {
    floor.Add(ReadFloor(floor_reads, floor_bytes));
    const ChildCost a = RequireExit(RunWithoutTerminal(large), 0, "run (a)");
    plain.Add(a.cost);
    large_peak = std::max(large_peak, a.peak_kib);
    const TerminalRun b = RunInTerminal(large, kTerminalRows, kTerminalColumns);
    RequireExit(b.child, 0, "run (b)");
    terminal.Add(b.child.cost);
    terminal_bytes.push_back(static_cast<double>(b.bytes));
    terminal_frames.push_back(static_cast<double>(b.frames));
    sample_peak = std::max(sample_peak, RequireExit(RunWithoutTerminal(sample), 0, "sample board").peak_kib);
  }

  std::printf("\n  %-40s %10s %10s %10s\n", "", "wall", "min wall", "CPU");
  PrintSeries("(c) read floor (pread)", floor);
  PrintSeries("(a) rolstat, output not a terminal", plain);
  PrintSeries("(b) rolstat in an 80x25 pseudo-terminal", terminal);
  std::printf("  (c) reads %s bytes\n\n", Grouped(floor_bytes).c_str());

  const double a_over_c = Median(plain.wall) / Median(floor.wall);
  const double b_over_a = Median(terminal.wall) / Median(plain.wall);
  std::printf("(a)/(c) = %.3f   (min/min %.3f)   target <= 1.15: %s\n", a_over_c,
              Min(plain.wall) / Min(floor.wall), Verdict(a_over_c <= 1.15));
  std::printf("(b)/(a) = %.3f   (min/min %.3f)   target <= 1.10: %s\n", b_over_a,
              Min(terminal.wall) / Min(plain.wall), Verdict(b_over_a <= 1.10));
  const long difference = std::labs(large_peak - sample_peak);
  std::printf("peak resident memory of (a): large board %s KiB, sample board %s KiB, "
              "difference %ld KiB   target <= 1024 KiB: %s\n",
              Grouped(static_cast<unsigned long>(large_peak)).c_str(),
              Grouped(static_cast<unsigned long>(sample_peak)).c_str(), difference,
              Verdict(difference <= 1024));
  const double frames = Median(terminal_frames);
  const double seconds = Median(terminal.wall);
  std::printf("terminal output of (b): %s bytes in %.0f frames, %.1f frames per second, "
              "for %s active messages   target <= ~60 frames per second: %s\n",
              Grouped(static_cast<unsigned long long>(Median(terminal_bytes))).c_str(), frames,
              frames / seconds, Grouped(board.counts.active_headers).c_str(),
              Verdict(frames / seconds <= 65));

  if (options.countdown) {
    // One above the highest conference: the fatal-error screen and its countdown.
    const std::string beyond = std::to_string(std::max(p.conference, 1) + 1);
    const ChildCommand countdown{options.launcher, options.program, {beyond}, board.dir};
    std::fflush(stdout);
    const TerminalRun run = RunInTerminal(countdown, kTerminalRows, kTerminalColumns);
    RequireExit(run.child, 4, "countdown");
    const double share = 100 * run.child.cost.Cpu() / run.child.cost.wall;
    std::printf("15-second countdown: %.2f s wall, %.3f s user + %.3f s system = %.3f%% of a "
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
