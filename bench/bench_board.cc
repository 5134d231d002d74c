/*
 * Keeps a generated board on disk between runs and decides whether the one in the folder can serve
 * again. The parameters are turned into one line of text, and a board is reused only if the
 * stamp's first line equals that text, its second line yields three counts, and both data files
 * exist. Otherwise the folder is wiped, the board written and the stamp added after it, so that
 * the counts need not be worked out again next time.
 */
#include "bench_board.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "makeboard/board_writer.h"

namespace rolstat::bench {
namespace {

namespace fs = std::filesystem;

// Written last, so a board cut short by an interrupted run is never reused.
constexpr const char* kStampName = "BENCH-BOARD.txt";

// The text is compared as a whole, so adding a field or changing a format here makes every
// existing board count as stale. Shares that agree to three decimals give the same line.
std::string ParamsLine(const board::LargeBoardParams& p) {
  char line[256];
  std::snprintf(line, sizeof line,
                "blocks=%zu active=%.3f deleted=%.3f users=%d record-size=%d conference=%d "
                "joined=%.3f seed=%llu last-year=%d",
                p.message_blocks, p.active_share, p.deleted_share, p.users, p.record_size,
                p.conference, p.joined_share, static_cast<unsigned long long>(p.seed), p.last_year);
  return line;
}

// On failure `counts` may be partly filled; the caller then overwrites it with the counts of the
// new board.
bool ReadStamp(const fs::path& stamp, const std::string& params_line,
               board::LargeBoardCounts& counts) {
  std::ifstream in(stamp);
  std::string first;
  std::string second;
  if (!std::getline(in, first) || first != params_line || !std::getline(in, second)) return false;
  std::istringstream fields(second);
  return static_cast<bool>(fields >> counts.headers >> counts.active_headers >>
                           counts.joined_users);
}

}  // namespace

BenchBoard EnsureBenchBoard(const std::string& dir, const board::LargeBoardParams& params) {
  BenchBoard bench;
  bench.dir = fs::absolute(dir).lexically_normal().string();
  bench.params = params;
  const fs::path root(bench.dir);
  bench.message_file = (root / "MSGS" / board::MessageFileName(params.conference)).string();
  bench.user_file = (root / "USERS" / "ALLUSERS.DAT").string();

  const fs::path stamp = root / kStampName;
  const std::string params_line = ParamsLine(params);
  if (ReadStamp(stamp, params_line, bench.counts) && fs::exists(bench.message_file) &&
      fs::exists(bench.user_file)) {
    bench.reused = true;
    return bench;
  }
  // This takes the old stamp away along with the files, so no stamp stands beside a half-written
  // board.
  fs::remove_all(root);
  fs::create_directories(root);
  bench.counts = board::WriteLargeBoard(bench.dir, params);
  std::ofstream out(stamp);
  out << params_line << '\n'
      << bench.counts.headers << ' ' << bench.counts.active_headers << ' '
      << bench.counts.joined_users << '\n';
  if (!out.flush()) throw std::runtime_error("cannot write " + stamp.string());
  return bench;
}

}  // namespace rolstat::bench
