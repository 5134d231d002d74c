#pragma once
// Writes the board's four data files from fields given by name, for tests,
// benchmarks and the sample board. Every field lies where src/data/layouts.h
// puts it; bytes no field covers are zero, except that message text blocks
// hold readable text. The optional overrides write deliberately bad values
// (a length byte above its maximum, a short configuration record, a record
// size in the user-file header that differs from the records' real size).
// Every member has an initializer, so fixtures can name just the fields they
// care about with designated initializers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rolstat::board {

inline constexpr int kStatusActive = 0;
inline constexpr int kStatusDeleted = 0x0200;
inline constexpr int kDefaultUserRecordSize = 5000;

// MAKEWILD.DAT.
struct BoardConfig {
  std::string board_name{};
  std::string user_path{};                 // DOS directory prefix of ALLUSERS.DAT, as stored
  int max_conference = 0;                  // stored as a word
  std::optional<int> board_name_length{};  // length byte written instead of the real one
  std::optional<int> user_path_length{};
  std::optional<size_t> config_size{};  // file length instead of the full record
};

// One message file block from block 2 on: a header, or a block of text.
struct MessageHeader {
  int number = 0;
  int32_t date = 0;  // DayNumber
  int status = kStatusActive;
  int marker = 0;           // the block is a header only when this word is 0
  bool text_block = false;  // a text block: the fields above are not written
};

// One record of CONFDESC.DAT, and the conference's message file.
struct ConferenceEntry {
  int number = 0;
  std::string description{};
  std::string message_path{};  // DOS directory prefix of MSG<nnn>.DAT; empty: no conference
  std::optional<int> description_length{};
  std::optional<int> message_path_length{};
  std::vector<MessageHeader> messages{};
  size_t trailing_bytes = 0;       // a partial block after the last one
  bool write_message_file = true;  // false leaves MSG<nnn>.DAT absent
};

// One record of ALLUSERS.DAT.
struct UserEntry {
  std::string name{};
  std::optional<int> name_length{};
  uint32_t marker = 0;             // the record is examined only when this is 0
  std::set<int> joined{};          // conferences 0..999
  std::map<int, int> last_read{};  // conference -> last-read message number
};

struct UserFile {
  int record_size = kDefaultUserRecordSize;  // real length of every record
  std::optional<int> stored_record_size{};   // header word instead of record_size
  std::vector<UserEntry> users{};
  size_t trailing_bytes = 0;  // a partial record at the end
};

struct Board {
  BoardConfig config{};
  std::vector<ConferenceEntry> conferences{};
  UserFile users{};
};

std::string ConfigFileBytes(const BoardConfig& config);
// Records 0 up to the highest conference number listed; unlisted ones are zero.
std::string DescFileBytes(const std::vector<ConferenceEntry>& conferences);
// Blocks 0 and 1 (zero), then one block per entry, then `trailing_bytes`.
std::string MessageFileBytes(const std::vector<MessageHeader>& messages, size_t trailing_bytes = 0);
// The 16-byte header with the record size at offset 12, padded to one record,
// then the user records. Fields a short record cannot hold are left out.
std::string UserFileBytes(const UserFile& file);
std::string UserFileBytes(const std::vector<UserEntry>& users,
                          int record_size = kDefaultUserRecordSize);

// Fills one block or record in place (the bytes must be zero beforehand).
// `text_seed` picks which text a text block gets.
void PutMessageBlock(const MessageHeader& message, uint64_t text_seed, uint8_t* block);
void PutUserRecord(const UserEntry& user, uint8_t* record, size_t record_size);

// "MSG" + three-digit conference number + ".DAT".
std::string MessageFileName(int conference);
// The host path under `dir` for a stored DOS directory prefix: a drive
// prefix "X:" is dropped (so `dir` stands for the drive's root), and "\" and
// "/" separate components. "USERS\" becomes dir/USERS.
std::string HostDirectoryOf(const std::string& dir, const std::string& dos_path);

// Writes MAKEWILD.DAT and CONFDESC.DAT in `dir`, ALLUSERS.DAT under the user
// path and each conference's message file under its message path, creating
// directories as needed. Throws std::runtime_error when a file cannot be written.
void WriteBoard(const std::string& dir, const Board& board);

}  // namespace rolstat::board
