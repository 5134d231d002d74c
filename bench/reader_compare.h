#pragma once
// rolstat against the least-work reader (least_work_reader.c) on one board:
// that both give the same figures and user list, their instructions with
// each one's start-up left out, and their hot times pair by pair, beside
// cat's.

#include <cstdint>
#include <string>
#include <vector>

#include "bench_board.h"
#include "child_run.h"
#include "instruction_count.h"

namespace rolstat::bench {

struct ReaderPrograms {
  std::string launcher;
  std::string rolstat;
  std::string reader;
  std::string cat;
};

// What rolstat and the reader cost on their own start-up: `rolstat
// --version` and the reader's run without arguments.
struct StartUp {
  InstructionCount rolstat, reader;
};

struct ReaderBoardMeasured {
  std::string name;
  uint64_t records = 0;  // message-file blocks and user records
  InstructionCount rolstat, reader;
  std::vector<double> over_reader, over_cat;  // hot wall times, round by round
  // Round by round: rolstat --version's time less the reader's empty run's,
  // that as a share of the reader's run, and the hot ratio with each
  // program's own start-up taken from its run.
  std::vector<double> start_up_ms, share_of_reader, over_reader_less_start_up;
};

StartUp CountStartUp(const ReaderPrograms& programs, const std::string& directory);

// Throws std::runtime_error when the reader's figures or list differ from
// rolstat's report on `board`.
void CheckReaderAgrees(const ReaderPrograms& programs, const BenchBoard& board);

// Instructions of both (unless `instructions` is false) and `rounds` hot
// rounds of rolstat, the reader, cat of both files and each program's
// start-up alone, in turn each first.
ReaderBoardMeasured MeasureAgainstReader(const ReaderPrograms& programs, const BenchBoard& board,
                                         const std::string& name, int rounds, bool instructions);

// One line for the board: instructions a record and their ratio with
// start-up left out, hot medians against the reader and against cat.
void PrintAgainstReader(const ReaderBoardMeasured& m, const StartUp& start_up);

}  // namespace rolstat::bench
