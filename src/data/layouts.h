#pragma once
// Where the fields this program reads lie in the board's four data files.
// Offsets are 0-based within the record or block named.

#include <cstddef>

namespace rolstat {

// MAKEWILD.DAT: one configuration record.
inline constexpr size_t kConfigRecordSize = 812;
inline constexpr size_t kBoardNameOffset = 64;
inline constexpr size_t kBoardNameMaximum = 30;
inline constexpr size_t kUserPathOffset = 163;
inline constexpr size_t kUserPathMaximum = 60;
inline constexpr size_t kMaxConferenceOffset = 803;
inline constexpr int kHighestConferenceLimit = 1000;

// CONFDESC.DAT: record n describes conference n.
inline constexpr size_t kDescRecordSize = 600;
inline constexpr size_t kDescriptionOffset = 0;
inline constexpr size_t kDescriptionMaximum = 25;
inline constexpr size_t kMessagePathOffset = 519;
inline constexpr size_t kMessagePathMaximum = 60;

// MSG<nnn>.DAT: 512-byte blocks; headers are candidates from block 2 on.
inline constexpr size_t kMessageBlockSize = 512;
inline constexpr size_t kFirstHeaderBlock = 2;
inline constexpr size_t kHeaderMarkerOffset = 0;
inline constexpr size_t kMessageNumberOffset = 4;
inline constexpr size_t kMessageDateOffset = 175;
inline constexpr size_t kMessageStatusOffset = 187;
inline constexpr int kStatusInactiveBit = 0x0200;

// ALLUSERS.DAT: a 16-byte header, then fixed records of the size it names.
inline constexpr size_t kUserHeaderSize = 16;
inline constexpr size_t kUserRecordSizeOffset = 12;
inline constexpr int kUserRecordSizeLimit = 32767;
inline constexpr size_t kUserMarkerOffset = 0;
inline constexpr size_t kUserNameOffset = 4;
inline constexpr size_t kUserNameMaximum = 25;
inline constexpr size_t kJoinBitmapOffset = 678;     // + conference / 8, bit conference % 8
inline constexpr size_t kLastReadTableOffset = 872;  // + 4 * conference, a word
inline constexpr size_t kLastReadEntrySize = 4;

}  // namespace rolstat
