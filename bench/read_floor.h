#pragma once
// The read floors: what reading the board's two large files costs with
// nothing else done, either by positioned reads of the record sizes or from
// start to end in large requests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cost.h"

namespace rolstat::bench {

struct FloorRead {
  std::string path;
  size_t first_offset = 0;  // the first request's position
  size_t request = 0;       // bytes per request, from there to the first short read
  size_t header = 0;        // bytes read once at offset 0 first; 0 for none
};

// Reads each file in turn with pread, one request after another, in a
// child process of its own, as rolstat runs in one: the two then stand the
// same chances of landing on a busy or an idle processor.
Cost ReadFloor(const std::vector<FloorRead>& reads, uint64_t& bytes_read);

}  // namespace rolstat::bench
