/*
 * Builds each board file as a string of bytes in memory, then writes it out whole. The functions
 * that return bytes size a zeroed string and place fields in it through Record, which stores
 * numbers low byte first and drops whatever falls past the record's end. PutMessageBlock and
 * PutUserRecord fill one piece of memory owned by the caller, so the streaming writer can share
 * them. WriteBoard puts the results on disk.
 */
#include "makeboard/board_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/layouts.h"
#include "makeboard/message_text.h"

namespace rolstat::board {
namespace {

// Field writers over a record of `size` bytes: whatever lies past its end
// is left out, so a deliberately short record simply loses those fields.
struct Record {
  uint8_t* bytes;
  size_t size;

  void PutByte(size_t offset, uint8_t value) const {
    if (offset < size) bytes[offset] = value;
  }
  // 5000 (0x1388) is stored as 0x88, 0x13. The range is checked before PutByte looks at the
  // bounds, so a bad value throws even where the record is too short to hold it.
  void PutWord(size_t offset, int value) const {
    if (value < 0 || value > 0xFFFF) throw std::invalid_argument("word out of range");
    PutByte(offset, uint8_t(value & 0xFF));
    PutByte(offset + 1, uint8_t(value >> 8));
  }
  void PutLong(size_t offset, uint32_t value) const {
    for (size_t i = 0; i < 4; ++i) PutByte(offset + i, uint8_t(value >> (8 * i)));
  }
  // The length byte, then the text as given; `length` replaces the length byte.
  void PutText(size_t offset, const std::string& text, std::optional<int> length) const {
    if (text.size() > 255) throw std::invalid_argument("text longer than 255: " + text);
    // The override changes the length byte alone: "ABC" with length 40 stores 40, A, B, C and
    // leaves the bytes after them as they were.
    const int stored = length.value_or(int(text.size()));
    if (stored < 0 || stored > 255) throw std::invalid_argument("length byte out of range");
    PutByte(offset, uint8_t(stored));
    for (size_t i = 0; i < text.size(); ++i) PutByte(offset + 1 + i, uint8_t(text[i]));
  }
};

Record Over(std::string& bytes, size_t offset, size_t size) {
  return Record{reinterpret_cast<uint8_t*>(bytes.data()) + offset, size};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so the one test below catches a failed open, write or
  // flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string ConfigFileBytes(const BoardConfig& config) {
  std::string bytes(kConfigRecordSize, '\0');
  const Record record = Over(bytes, 0, bytes.size());
  record.PutText(kBoardNameOffset, config.board_name, config.board_name_length);
  record.PutText(kUserPathOffset, config.user_path, config.user_path_length);
  record.PutWord(kMaxConferenceOffset, config.max_conference);
  // Resized last, because this may move the storage that `record` points into. A larger size adds
  // zero bytes.
  if (config.config_size) bytes.resize(*config.config_size, '\0');
  return bytes;
}

std::string DescFileBytes(const std::vector<ConferenceEntry>& conferences) {
  // Starting at -1 makes an empty list give an empty file; conferences 2 and 5 give six records, 0
  // to 5.
  int highest = -1;
  for (const ConferenceEntry& entry : conferences) {
    if (entry.number < 0 || entry.number > 999) {
      throw std::invalid_argument("conference number out of range");
    }
    highest = std::max(highest, entry.number);
  }
  std::string bytes(size_t(highest + 1) * kDescRecordSize, '\0');
  for (const ConferenceEntry& entry : conferences) {
    const Record record = Over(bytes, size_t(entry.number) * kDescRecordSize, kDescRecordSize);
    record.PutText(kDescriptionOffset, entry.description, entry.description_length);
    record.PutText(kMessagePathOffset, entry.message_path, entry.message_path_length);
  }
  return bytes;
}

void PutMessageBlock(const MessageHeader& message, uint64_t text_seed, uint8_t* block) {
  if (message.text_block) {
    FillMessageText(text_seed, block, kMessageBlockSize);
    return;
  }
  const Record record{block, kMessageBlockSize};
  record.PutWord(kHeaderMarkerOffset, message.marker);
  record.PutWord(kMessageNumberOffset, message.number);
  record.PutWord(kMessageDateOffset, message.date);
  record.PutWord(kMessageStatusOffset, message.status);
}

std::string MessageFileBytes(const std::vector<MessageHeader>& messages, size_t trailing_bytes) {
  std::string bytes((kFirstHeaderBlock + messages.size()) * kMessageBlockSize + trailing_bytes,
                    '\0');
  for (size_t i = 0; i < messages.size(); ++i) {
    PutMessageBlock(
        messages[i], i,
        reinterpret_cast<uint8_t*>(bytes.data()) + (kFirstHeaderBlock + i) * kMessageBlockSize);
  }
  // A partial block at the end is the start of one more text block.
  const size_t tail = bytes.size() - trailing_bytes;
  // The seed follows on from the last block's index, just as a whole text block in this place
  // would have had.
  if (trailing_bytes > 0) {
    FillMessageText(messages.size(), reinterpret_cast<uint8_t*>(bytes.data()) + tail,
                    trailing_bytes);
  }
  return bytes;
}

void PutUserRecord(const UserEntry& user, uint8_t* record_bytes, size_t record_size) {
  const Record record{record_bytes, record_size};
  record.PutLong(kUserMarkerOffset, user.marker);
  record.PutText(kUserNameOffset, user.name, user.name_length);
  for (int conference : user.joined) {
    if (conference < 0 || conference > 999) throw std::invalid_argument("join out of range");
    // Conference 10 is bit 2 of bitmap byte 1. Eight conferences share a byte, so the bit is OR-ed
    // in, which is why the record must start out zeroed.
    const size_t offset = kJoinBitmapOffset + size_t(conference) / 8;
    if (offset < record_size) record_bytes[offset] |= uint8_t(1u << (conference % 8));
  }
  for (const auto& [conference, number] : user.last_read) {
    if (conference < 0 || conference > 999) throw std::invalid_argument("last read out of range");
    record.PutWord(kLastReadTableOffset + kLastReadEntrySize * size_t(conference), number);
  }
}

std::string UserFileBytes(const UserFile& file) {
  // Compared as int, so that a negative size is refused before the cast to size_t. The limit also
  // keeps the header write below inside the buffer when there are no users.
  if (file.record_size < int(kUserHeaderSize)) {
    throw std::invalid_argument("user record size below the header's 16 bytes");
  }
  const size_t size = size_t(file.record_size);
  // The header fills a whole record, hence the + 1: at size 5000, two users start at 5000 and
  // 10000. An overridden header word does not alter this spacing.
  std::string bytes((file.users.size() + 1) * size + file.trailing_bytes, '\0');
  Over(bytes, 0, kUserHeaderSize)
      .PutWord(kUserRecordSizeOffset, file.stored_record_size.value_or(file.record_size));
  for (size_t i = 0; i < file.users.size(); ++i) {
    PutUserRecord(file.users[i], reinterpret_cast<uint8_t*>(bytes.data()) + (i + 1) * size, size);
  }
  return bytes;
}

std::string UserFileBytes(const std::vector<UserEntry>& users, int record_size) {
  return UserFileBytes(UserFile{record_size, std::nullopt, users, 0});
}

std::string MessageFileName(int conference) {
  char name[16];
  std::snprintf(name, sizeof name, "MSG%03d.DAT", conference);
  return name;
}

std::string HostDirectoryOf(const std::string& dir, const std::string& dos_path) {
  std::string rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':') rest.erase(0, 2);
  std::filesystem::path path(dir);
  size_t start = 0;
  // For "C:\USERS\" the loop sees "\USERS\": the first pass skips an empty piece, the second
  // appends USERS, and the third starts at the end and adds nothing. Appended pieces hold no
  // separator, since a piece starting with "/" would replace `dir` instead of extending it.
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find_first_of("\\/", start), rest.size());
    if (end > start) path /= rest.substr(start, end - start);
    start = end + 1;
  }
  // Joined with "/" on every host, so that the in-memory file system, which
  // knows no other separator, finds it too.
  return path.generic_string();
}

// The bytes of a file are complete before it is opened, so a value out of range leaves that file
// untouched, while those earlier in the order are already written.
void WriteBoard(const std::string& dir, const Board& board) {
  const std::filesystem::path root(dir);
  WriteFile(root / "MAKEWILD.DAT", ConfigFileBytes(board.config));
  WriteFile(root / "CONFDESC.DAT", DescFileBytes(board.conferences));
  WriteFile(std::filesystem::path(HostDirectoryOf(dir, board.config.user_path)) / "ALLUSERS.DAT",
            UserFileBytes(board.users));
  for (const ConferenceEntry& entry : board.conferences) {
    if (entry.message_path.empty() || !entry.write_message_file) continue;
    WriteFile(std::filesystem::path(HostDirectoryOf(dir, entry.message_path)) /
                  MessageFileName(entry.number),
              MessageFileBytes(entry.messages, entry.trailing_bytes));
  }
}

}  // namespace rolstat::board
