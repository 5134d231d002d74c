#include "platform/posix/posix_own_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/common/own_names.h"

namespace rolstat {
namespace {

// The attempts of a clean-up's own names start here, past every attempt
// at a new report's file, so that the two never meet in one process.
constexpr unsigned kFirstCleanUpAttempt = 1000;

bool Gone(pid_t process) { return kill(process, 0) != 0 && errno == ESRCH; }

// Only a regular file of one name that this user owns is removed.
bool MayRemove(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid();
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file that `entry` names if it is still `looked_at`. A name
// can be made to stand for another file between any two calls, so the file
// is first moved to `mine`, a name of this process's own that no one else
// makes, moves or removes, and removed under it only once it is seen there
// to be the file looked at. Anything else moved meanwhile goes back, over
// nothing.
void RemoveLookedAt(const std::string& entry, const std::string& mine,
                    const struct stat& looked_at) {
  if (rename(entry.c_str(), mine.c_str()) != 0) return;
  struct stat moved {};
  if (lstat(mine.c_str(), &moved) == 0 && SameFile(moved, looked_at)) {
    unlink(mine.c_str());
    return;
  }
  if (link(mine.c_str(), entry.c_str()) == 0) {
    unlink(mine.c_str());
  } else if (errno != EEXIST) {
    rename(mine.c_str(), entry.c_str());  // a folder, or a file system without hard links
  }
}

void RemoveIfDead(const std::string& entry, const std::string& name, unsigned attempt) {
  const pid_t maker = MakerOf(entry, name);
  if (maker == 0 || !Gone(maker)) return;
  struct stat seen {};
  if (lstat(entry.c_str(), &seen) != 0 || !MayRemove(seen)) return;
  const int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  // The lock keeps off any other run's clean-up until the close, and a
  // maker this process cannot see (in another process namespace, on
  // another host) holds it itself while it lives.
  struct stat opened {};
  if (fstat(fd, &opened) == 0 && SameFile(seen, opened) && MayRemove(opened) &&
      flock(fd, LOCK_EX | LOCK_NB) == 0) {
    RemoveLookedAt(entry, OwnName(name, attempt), opened);
  }
  ::close(fd);
}

}  // namespace

std::string OwnName(const std::string& name, unsigned attempt) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long mark = static_cast<unsigned long>(now.tv_nsec) ^ (attempt * 2654435761ul);
  return OwnNameFor(std::string_view(name), static_cast<uint64_t>(getpid()), attempt, mark);
}

pid_t MakerOf(std::string_view entry, std::string_view name) {
  const uint64_t maker = OwnNameMaker(entry, name);
  return maker <= static_cast<uint64_t>(std::numeric_limits<pid_t>::max())
             ? static_cast<pid_t>(maker)
             : 0;
}

void RemoveDeadRunsFiles(const std::string& name) {
  std::vector<std::string> left;
  if (DIR* folder = opendir(".")) {
    while (const dirent* entry = readdir(folder)) {
      if (MakerOf(entry->d_name, name) != 0) left.emplace_back(entry->d_name);
    }
    closedir(folder);
  }
  unsigned attempt = kFirstCleanUpAttempt;
  for (const std::string& entry : left) RemoveIfDead(entry, name, attempt++);
}

}  // namespace rolstat
