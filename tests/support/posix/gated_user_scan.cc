#include "support/posix/gated_user_scan.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "report/report_lines.h"
#include "support/posix/program_run.h"
#include "support/small_board.h"
#include "tools/makeboard/board_bytes.h"

namespace rolstat {
namespace {

constexpr int kRecordSize = 1024;
constexpr int kJoined = 6;  // the first users, two to a list line
// Where in the user file the program is held: far past the joined users,
// and far before the file's end.
constexpr long long kGateOffset = 8ll << 20;
constexpr long long kUserFileSize = 64ll << 20;
// Only against a hang.
constexpr int kHangMs = kHangGuardMs;

// `report` with its "Report prepared" line taken from `clean` (the same
// length).
std::string PreparedAs(std::string report, const std::string& clean) {
  const size_t start = clean.find("Report prepared: ");
  const size_t end = clean.find("\r\n", start);
  if (start != std::string::npos && end != std::string::npos && report.size() >= end &&
      report.compare(start, 17, clean, start, 17) == 0) {
    report.replace(start, end - start, clean, start, end - start);
  }
  return report;
}

}  // namespace

#ifdef ROLSTAT_READ_GATE_LIBRARY
const char* const kReadGateLibrary = ROLSTAT_READ_GATE_LIBRARY;
#else
const char* const kReadGateLibrary = nullptr;
#endif

board::Board GatedScanBoard() {
  return SmallBoard{.messages = {{.number = 40, .date = 34000}, {.number = 41, .date = 34002}},
                    .users = NumberedReaders("Keeper", kJoined, 3, 40),
                    .user_record_size = kRecordSize}
      .Build();
}

// Kept in /dev/shm where that is a folder (reading its holes costs no
// memory) and named by a link from the board.
LongUserFile::LongUserFile(const HostTree& tree) {
  board::WriteBoard(tree.Root(), GatedScanBoard());
  const std::string in_board = tree.Path("USERS/ALLUSERS.DAT");
  if (std::filesystem::is_directory("/dev/shm")) {
    // Still named ALLUSERS.DAT at its end, as the program's open files show it.
    path_ = "/dev/shm/rolstat-" + std::to_string(getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
            "-ALLUSERS.DAT";
    std::filesystem::copy_file(in_board, path_);
    std::filesystem::remove(in_board);
    std::filesystem::create_symlink(path_, in_board);
  }
  std::filesystem::resize_file(in_board, kUserFileSize);
}

LongUserFile::~LongUserFile() {
  if (!path_.empty()) std::filesystem::remove(path_);
}

CleanReport MakeCleanReport(const HostTree& tree) {
  CleanReport clean;
  const ProgramResult result = RunProgram({.arguments = {"3"}, .directory = tree.Root()}, kHangMs);
  EXPECT_EQ(result.status, 0) << result.output;
  clean.bytes = board::reader::FileBytes(tree.Path("CONF003.RPT"));
  std::filesystem::remove(tree.Path("CONF003.RPT"));
  const std::string heading = std::string(kUserListHeading) + "\r\n";
  clean.list_start = clean.bytes.find(heading);
  EXPECT_NE(clean.list_start, std::string::npos);
  clean.list_start += heading.size();
  clean.entries_end = clean.list_start;
  for (int line = 0; line < kJoined / 2; ++line) {
    clean.entries_end = clean.bytes.find("\r\n", clean.entries_end) + 2;
  }
  return clean;
}

std::string ReportAs(const HostTree& tree, const CleanReport& clean) {
  return PreparedAs(board::reader::FileBytes(tree.Path("CONF003.RPT")), clean.bytes);
}

std::vector<std::string> GatedEnvironment(int reached, int release) {
  return PreloadedEnvironment(kReadGateLibrary, "ROLSTAT_READ_GATE=" + std::to_string(kGateOffset) +
                                                    "," + std::to_string(reached) + "," +
                                                    std::to_string(release));
}

}  // namespace rolstat
