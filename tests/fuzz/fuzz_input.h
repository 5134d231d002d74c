#pragma once
// What one fuzz input holds, and its byte form. The form is four header
// bytes, then ten chunks, each a 3-byte little-endian length and that many
// bytes: the argument text, the key script (character and scan code per
// key), MAKEWILD.DAT, CONFDESC.DAT, the conference's MSG<nnn>.DAT,
// ALLUSERS.DAT, the PATH variable, the current directory, the directory
// standing for drive C and the clock. Decoding accepts any bytes: a length
// beyond the end takes what is left, missing chunks are empty, so every
// input is a board.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace rolstat::fuzz {

// Where a MSG<nnn>.DAT or ALLUSERS.DAT is put (two bits of the flags).
enum class Placement : uint8_t {
  kWherePathLeads = 0,  // where the stored directory path leads the program
  kAbsent = 1,
  kCurrentDirectory = 2,
  kWherePathLeadsLowerCase = 3,  // there, but the file name in lower case
};

inline constexpr uint8_t kUserPlacementShift = 0;
inline constexpr uint8_t kMessagePlacementShift = 2;
inline constexpr uint8_t kFlagDataFilesOnPath = 0x10;  // MAKEWILD/CONFDESC in a PATH directory
inline constexpr uint8_t kFlagMonochrome = 0x20;
inline constexpr uint8_t kFlagNoConfigFile = 0x40;
inline constexpr uint8_t kFlagNoDescFile = 0x80;

inline constexpr size_t kMaxKeys = 64;
inline constexpr size_t kChunkLengthBytes = 3;
inline constexpr size_t kClockBytes = 6;

struct FuzzInput {
  uint8_t flags = 0;
  uint8_t failing_call = 0;  // the data-file call that fails, counted from 1; 0: none
  uint8_t error_byte = 0;    // DOS error number of that call, and the report's failure
  uint8_t report_space = 0;  // report bytes that fit, in units of 64; 0: no limit
  std::string argument_text;
  std::vector<Key> keys;  // at most kMaxKeys
  std::string config;
  std::string descriptions;
  std::string messages;
  std::string users;
  std::string path_variable;      // PATH; empty: not set
  std::string current_directory;  // host path, relative ones from /board; empty: /board
  std::string drive_c_root;       // ROLSTAT_DRIVE_C; empty: /board
  // Year (word), month, day, and the time of day in 65536ths (word) of a day,
  // made into a date and time a host clock could give. Shorter than
  // kClockBytes: 11-04-1993 at 14:05.
  std::string clock;

  Placement UserPlacement() const {
    return static_cast<Placement>((flags >> kUserPlacementShift) & 3);
  }
  Placement MessagePlacement() const {
    return static_cast<Placement>((flags >> kMessagePlacementShift) & 3);
  }
  friend bool operator==(const FuzzInput&, const FuzzInput&) = default;
};

std::string EncodeFuzzInput(const FuzzInput& input);
FuzzInput DecodeFuzzInput(const uint8_t* data, size_t size);
inline FuzzInput DecodeFuzzInput(const std::string& bytes) {
  return DecodeFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace rolstat::fuzz
