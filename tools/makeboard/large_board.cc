/*
 * Writes a large board in two stages: WriteBoard makes the small files, then the message and user
 * files are streamed through a ChunkedFile, which hands out zeroed pieces of a buffer and flushes
 * it as it fills. WriteMessages and WriteUsers draw from separate Random sequences, fill each
 * piece with the record functions of board_writer, and add to the shared counts as they go.
 * WriteLargeBoard checks the parameters first, and the loops rely on those checks.
 */
#include "makeboard/large_board.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/layouts.h"
#include "makeboard/board_date.h"
#include "makeboard/board_writer.h"

namespace rolstat::board {
namespace {

constexpr size_t kChunkBytes = size_t{1} << 20;

// splitmix64: small, fast and the same on every host.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 53 bits fit a double exactly, so the largest result is just below 1 and never rounds
  // up to it.
  double Share() { return double(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
};

constexpr std::array<std::string_view, 32> kFirstNames = {
    "Adam",  "Alice",  "Brian",  "Carol", "Colin",  "Diane",  "Edward", "Ellen",
    "Frank", "Fiona",  "George", "Grace", "Harold", "Helen",  "Ian",    "Irene",
    "James", "Judith", "Kevin",  "Karen", "Louis",  "Linda",  "Martin", "Nancy",
    "Oscar", "Pamela", "Ralph",  "Susan", "Thomas", "Teresa", "Victor", "Wendy"};
constexpr std::array<std::string_view, 32> kLastNames = {
    "Abbott", "Barker",   "Chandler", "Dawson",  "Ellison",   "Fletcher", "Garner",  "Hughes",
    "Ingram", "Jennings", "Keller",   "Lambert", "Marsh",     "Norris",   "Osborne", "Parker",
    "Quinn",  "Rowland",  "Sanders",  "Tanner",  "Underwood", "Vaughn",   "Walsh",   "Yates",
    "Bishop", "Crowley",  "Dunn",     "Foster",  "Gibbs",     "Holland",  "Logan",   "Mercer"};

// 32 first names, 26 initials and 32 last names give 26,624 distinct names;
// beyond that a number is added.
std::string UserName(size_t index) {
  // The first name changes fastest, then the initial, then the last name every 32 * 26 = 832
  // users: 0 is "Adam A. Abbott", 33 "Alice B. Abbott", 832 "Adam A. Barker" and 26624 "Adam A.
  // Abbott 2".
  std::string name(kFirstNames[index % 32]);
  name += ' ';
  name += char('A' + (index / 32) % 26);
  name += ". ";
  name += kLastNames[(index / 832) % 32];
  if (index >= 26624) name += ' ' + std::to_string(index / 26624 + 1);
  return name;
}

class ChunkedFile {
 public:
  explicit ChunkedFile(const std::filesystem::path& path) : path_(path) {
    std::filesystem::create_directories(path.parent_path());
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write " + path.string());
    chunk_.reserve(kChunkBytes);
  }
  // A zeroed piece of `size` bytes at the end of the file, valid until the
  // next call.
  uint8_t* Append(size_t size) {
    if (chunk_.size() + size > kChunkBytes) Flush();
    // After a flush the vector is empty, so resizing zeroes reused memory too; the record
    // functions count on that.
    chunk_.resize(chunk_.size() + size, 0);
    return chunk_.data() + chunk_.size() - size;
  }
  // Must be called after the last Append: nothing else writes out the final, partly filled chunk.
  void Close() {
    Flush();
    out_.close();
    if (!out_) throw std::runtime_error("cannot write " + path_.string());
  }

 private:
  void Flush() {
    out_.write(reinterpret_cast<const char*>(chunk_.data()), std::streamsize(chunk_.size()));
    if (!out_) throw std::runtime_error("cannot write " + path_.string());
    chunk_.clear();
  }
  std::filesystem::path path_;
  std::ofstream out_;
  std::vector<uint8_t> chunk_;
};

void WriteMessages(const std::filesystem::path& path, const LargeBoardParams& params,
                   LargeBoardCounts& counts) {
  Random random{params.seed};
  const int32_t first_date = DayNumberOf(1990, 1, 2);
  const int32_t last_date = DayNumberOf(params.last_year, 12, 31);
  // The caller has made sure of at least 2 blocks; with fewer, this unsigned subtraction would
  // wrap round.
  const size_t scanned = params.message_blocks - kFirstHeaderBlock;
  ChunkedFile file(path);
  file.Append(kFirstHeaderBlock * kMessageBlockSize);
  int number = 0;
  for (size_t k = 0; k < scanned; ++k) {
    const double pick = random.Share();
    MessageHeader block;
    // With the default shares, a pick of 0.10 gives an active header, 0.28 a deleted one and 0.50
    // a text block. The first block is a header whatever its pick, and a deleted one if the pick
    // is past the active share.
    if (k == 0 || pick < params.active_share + params.deleted_share) {
      number = number == 0xFFFF ? 1 : number + 1;
      block.number = number;
      // The product needs 64 bits: about 3,650 days times 2 million blocks exceeds an int32_t.
      // Dividing by scanned - 1 puts the last block on last_date, and the max avoids dividing by
      // zero when there is a single block.
      block.date = int32_t(first_date + int64_t(last_date - first_date) * int64_t(k) /
                                            int64_t(std::max<size_t>(scanned - 1, 1)));
      const bool deleted = pick >= params.active_share;
      block.status = deleted ? kStatusDeleted : kStatusActive;
      ++counts.headers;
      if (!deleted) ++counts.active_headers;
    } else {
      block.text_block = true;
    }
    // The text seed is drawn for headers too, so every block uses two random numbers and its pick
    // does not depend on what came before.
    PutMessageBlock(block, random.Next(), file.Append(kMessageBlockSize));
  }
  file.Close();
}

void WriteUsers(const std::filesystem::path& path, const LargeBoardParams& params,
                LargeBoardCounts& counts) {
  // A sequence of its own keeps the user file the same when the number of message blocks changes.
  Random random{params.seed ^ 0x5555555555555555ull};
  const size_t size = size_t(params.record_size);
  ChunkedFile file(path);
  uint8_t* header = file.Append(size);
  header[kUserRecordSizeOffset] = uint8_t(size & 0xFF);
  header[kUserRecordSizeOffset + 1] = uint8_t(size >> 8);
  for (int i = 0; i < params.users; ++i) {
    UserEntry user;
    user.name = UserName(size_t(i));
    user.marker = random.Share() < 0.02 ? 1 : 0;  // a few deleted users
    user.joined.insert(0);
    for (int extra = 0; extra < 3; ++extra) {
      user.joined.insert(int(random.Next() % uint64_t(params.conference + 1)));
    }
    // Decided after the random extras, which may have included this conference already; inserting
    // or erasing it here makes the bitmap agree with joined_share and the count.
    const bool joined = random.Share() < params.joined_share;
    if (joined) {
      user.joined.insert(params.conference);
    } else {
      user.joined.erase(params.conference);
    }
    // Most readers keep up; some never read anything.
    const uint64_t roll = random.Next();
    // One user in ten gets 0; the others get at most 65535, the most a word can hold.
    user.last_read[params.conference] = roll % 10 == 0 ? 0 : int(roll % 0x10000);
    if (joined && user.marker == 0) ++counts.joined_users;
    PutUserRecord(user, file.Append(size), size);
  }
  file.Close();
}

}  // namespace

LargeBoardCounts WriteLargeBoard(const std::string& dir, const LargeBoardParams& params) {
  // The end of this conference's last-read entry. In a shorter record PutUserRecord would silently
  // drop the entry.
  const size_t needed = kLastReadTableOffset + kLastReadEntrySize * size_t(params.conference) + 2;
  if (params.conference < 0 || params.conference > 999 || params.message_blocks < 2 ||
      params.users < 0 || params.record_size < int(needed) ||
      params.record_size > kUserRecordSizeLimit || params.last_year < 1990 ||
      params.last_year > 2078) {
    throw std::invalid_argument("large board parameters out of range");
  }
  const std::filesystem::path root(dir);
  Board board;
  board.config = {.board_name = "Lakeside Benchmark Exchange",
                  .user_path = "USERS\\",
                  .max_conference = std::max(params.conference, 1)};
  board.conferences.push_back({.number = params.conference,
                               .description = "Everything Goes",
                               .message_path = "MSGS\\",
                               .write_message_file = false});  // streamed below
  board.users.record_size = params.record_size;
  // Only the two small files go through WriteBoard; the user file it writes
  // (a bare header) is replaced by the streamed one.
  WriteBoard(dir, board);
  LargeBoardCounts counts;
  WriteMessages(root / "MSGS" / MessageFileName(params.conference), params, counts);
  WriteUsers(root / "USERS" / "ALLUSERS.DAT", params, counts);
  return counts;
}

}  // namespace rolstat::board
