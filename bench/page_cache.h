#pragma once
// Putting the board's files into the page cache, and taking them out again
// for the cold rounds.

#include <cstdint>
#include <string>
#include <vector>

namespace rolstat::bench {

// Reads the files once from end to end, so that every measurement finds
// them in the page cache.
void WarmPageCache(const std::vector<std::string>& paths);

struct Residency {
  uint64_t resident = 0;  // bytes of the files still in the page cache
  uint64_t total = 0;     // bytes of the files
};

// Writes out and drops the files' pages (posix_fadvise POSIX_FADV_DONTNEED),
// then counts with mincore how much of them is still cached: the kernel may
// keep pages that another process has mapped or is reading.
Residency EvictFromPageCache(const std::vector<std::string>& paths);

}  // namespace rolstat::bench
