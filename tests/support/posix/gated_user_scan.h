#pragma once
// A board whose user scan the real program can be held in, past the joined
// users' entries (which the report then holds back, not yet in the file):
// the user file is long, its records after the joined ones all zeros (a
// sparse file in memory where one can be had), and a stand-in for pread
// (support/preload/read_gate.cc) holds the program at a read far into it
// until the test lets it go. What the test does there (a stop, a signal)
// then comes in the scan however busy the machine is.

#include <string>
#include <vector>

#include "makeboard/board_writer.h"
#include "support/host_tree.h"

namespace rolstat {

// The preloaded stand-in; null in a cross build, which builds none.
extern const char* const kReadGateLibrary;

// Conference 3 of a board whose first six users, two to a list line, are
// joined to it.
board::Board GatedScanBoard();

// GatedScanBoard() written into `tree`, its user file made long.
class LongUserFile {
 public:
  explicit LongUserFile(const HostTree& tree);
  ~LongUserFile();
  LongUserFile(const LongUserFile&) = delete;
  LongUserFile& operator=(const LongUserFile&) = delete;

 private:
  std::string path_;
};

// What a run that nothing disturbs writes, and where in it the list of
// users starts and where its joined users' entries end.
struct CleanReport {
  std::string bytes;
  size_t list_start = 0;
  size_t entries_end = 0;
};

// Runs the program for conference 3 in `tree` (a failure said when it does
// not end complete) and takes its report away again.
CleanReport MakeCleanReport(const HostTree& tree);

// CONF003.RPT in `tree`, its "Report prepared" line made the clean one's:
// the two runs may fall in different minutes.
std::string ReportAs(const HostTree& tree, const CleanReport& clean);

// This process's environment for the program held at the gate: the
// stand-in preloaded, `reached` (a byte once the program is held) and
// `release` (a byte, or its end, lets it go on) its descriptors.
std::vector<std::string> GatedEnvironment(int reached, int release);

}  // namespace rolstat
