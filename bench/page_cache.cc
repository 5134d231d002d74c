/*
 * Loads files into the page cache or drops them from it, and measures what stayed. Warming reads
 * each file through to its end; evicting flushes a file, asks the kernel to drop its pages, then
 * maps it and counts the pages still resident. The drop is only advice to the kernel, so callers
 * have to look at the returned figures.
 */
#include "page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace rolstat::bench {
namespace {

int OpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return fd;
}

// Bytes of the open file `fd` (of `size` bytes) that are in the page cache.
uint64_t ResidentBytes(int fd, uint64_t size) {
  // An empty file has no pages, and mmap refuses a length of zero.
  if (size == 0) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) throw std::runtime_error("mmap failed");
  // One entry per page, the last perhaps partial: 5000 bytes with 4096-byte pages need two. The
  // mapping is never touched, so counting brings no pages in.
  std::vector<unsigned char> pages((size + page - 1) / page);
  const int result = mincore(map, size, pages.data());
  munmap(map, size);
  if (result != 0) throw std::runtime_error("mincore failed");
  uint64_t resident = 0;
  for (const unsigned char flags : pages) resident += (flags & 1) ? page : 0;
  // Whole pages were added up, so the two resident pages of a 5000-byte file make 8192, cut back
  // here to 5000.
  return resident > size ? size : resident;
}

}  // namespace

void WarmPageCache(const std::vector<std::string>& paths) {
  std::vector<uint8_t> buffer(size_t{1} << 20);
  for (const std::string& path : paths) {
    const int fd = OpenForReading(path);
    // Only a hint to start reading ahead; the loop below is what makes sure that every byte has
    // been read.
    posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    for (off_t at = 0;; at += static_cast<off_t>(buffer.size())) {
      ssize_t got;
      do {
        got = pread(fd, buffer.data(), buffer.size(), at);
      } while (got < 0 && errno == EINTR);
      if (got < 0) throw std::runtime_error("cannot read " + path);
      if (got == 0) break;
    }
    close(fd);
  }
}

Residency EvictFromPageCache(const std::vector<std::string>& paths) {
  Residency residency;
  for (const std::string& path : paths) {
    const int fd = OpenForReading(path);
    struct stat info {};
    if (fstat(fd, &info) != 0) throw std::runtime_error("cannot look at " + path);
    // Dirty pages cannot be dropped until they are written.
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    residency.total += size;
    residency.resident += ResidentBytes(fd, size);
    close(fd);
  }
  return residency;
}

}  // namespace rolstat::bench
