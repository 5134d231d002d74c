#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/posix/posix_error_code.h"

namespace rolstat {
namespace {

// The directory part of `path`: "." for a bare name.
std::string ParentOf(const std::string& path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;  // "a/b/" names "a/b"
  size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A descriptor the data layer may use as a handle: never 0 (which means
// "not open") and within 16 bits. Takes over `fd`; -1 with errno on failure.
int UsableDescriptor(int fd) {
  if (fd == 0) {
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int saved = errno;
    close(fd);
    errno = saved;
    fd = moved;
    if (fd < 0) return -1;
  }
  if (fd > std::numeric_limits<uint16_t>::max()) {
    close(fd);
    errno = EMFILE;
    return -1;
  }
  return fd;
}

// pread on one descriptor: the host call beneath the read-ahead window.
class Pread : public PositionedRead {
 public:
  explicit Pread(int fd) : fd_(fd) {}
  int ReadAt(int64_t offset, uint8_t* buffer, size_t count, size_t& got) override {
    ssize_t result;
    do {
      result = pread(fd_, buffer, count, static_cast<off_t>(offset));
    } while (result < 0 && errno == EINTR);
    if (result < 0) return DosErrorCode(errno);
    got = static_cast<size_t>(result);
    return 0;
  }

 private:
  int fd_;
};

}  // namespace

PosixFileSystem::~PosixFileSystem() {
  files_.CloseAll([](int fd) { close(fd); });
}

EntryKind PosixFileSystem::Kind(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return EntryKind::kNone;
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::kDirectory;
  return EntryKind::kOther;
}

std::vector<std::string> PosixFileSystem::List(const std::string& path) {
  std::vector<std::string> names;
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(directory);
  return names;
}

std::string PosixFileSystem::CurrentDirectory() {
  std::vector<char> text(256);
  while (getcwd(text.data(), text.size()) == nullptr) {
    if (errno != ERANGE) return "";
    text.resize(text.size() * 2);
  }
  return text.data();
}

int PosixFileSystem::Open(const std::string& path, uint16_t& handle) {
  // O_NONBLOCK keeps the open of a pipe from waiting for a writer; such a
  // name is refused below anyway.
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int code = DosErrorCode(errno);
    if (code == kDosFileNotFound && !IsDirectory(ParentOf(path))) {
      return kDosPathNotFound;
    }
    return code;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return kDosAccessDenied;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd = UsableDescriptor(fd);
  if (fd < 0) return DosErrorCode(errno);
  handle = static_cast<uint16_t>(fd);
  files_.Add(handle, fd);
  return 0;
}

int PosixFileSystem::SizeAndRewind(uint16_t handle, int64_t& size) {
  Files::OpenFile* file = files_.Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  struct stat info;
  if (fstat(file->host, &info) != 0) return DosErrorCode(errno);
  size = info.st_size;
  file->reads.Rewind();
  return 0;
}

int PosixFileSystem::Read(uint16_t handle, int64_t position, size_t count, size_t most,
                          uint8_t* scratch, ReadBytes& got) {
  return files_.Read<Pread>(handle, position, count, most, scratch, got);
}

int PosixFileSystem::Close(uint16_t handle) {
  const std::optional<int> fd = files_.Remove(handle);
  if (!fd) return kDosInvalidHandle;
  // On this host the descriptor is gone even when close reports EINTR, so
  // only a real failure counts.
  if (close(*fd) != 0 && errno != EINTR) return DosErrorCode(errno);
  return 0;
}

}  // namespace rolstat
