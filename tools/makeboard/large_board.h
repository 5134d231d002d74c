#pragma once
// A board of realistic size for benchmarks, written by streaming: neither
// file is ever held whole in memory. The content is pseudo-random but
// determined by the parameters alone.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rolstat::board {

struct LargeBoardParams {
  size_t message_blocks = 2097152;  // whole message file, blocks 0 and 1 included: 1 GiB
  double active_share = 0.27;       // of the blocks from 2 on, active headers
  double deleted_share = 0.03;      // of the blocks from 2 on, deleted headers
  int users = 100000;
  int record_size = 5000;
  int conference = 7;          // the one conference with messages
  double joined_share = 0.40;  // users joined to that conference
  uint64_t seed = 1;
  int last_year = 1999;  // the headers' dates rise to 31 December of it
};

struct LargeBoardCounts {
  size_t headers = 0;  // header blocks, active or deleted
  size_t active_headers = 0;
  size_t joined_users = 0;  // records examined and joined (marker 0, bit set)
};

// Writes MAKEWILD.DAT, CONFDESC.DAT, MSGS/MSG<nnn>.DAT and USERS/ALLUSERS.DAT
// in `dir`. Block 2 is always a header; message numbers run from 1 and wrap
// after 65535, as a word must; dates rise from 1990-01-02 to 31 December
// of last_year, evenly over the blocks.
// Throws std::invalid_argument for parameters the layouts cannot hold and
// std::runtime_error when a file cannot be written.
LargeBoardCounts WriteLargeBoard(const std::string& dir, const LargeBoardParams& params);

}  // namespace rolstat::board
