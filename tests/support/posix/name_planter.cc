#include "support/posix/name_planter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace rolstat {

NamePlanter::NamePlanter(std::string name, std::string hard_target, std::string symbolic_target,
                         std::string aside)
    : name_(std::move(name)),
      hard_target_(std::move(hard_target)),
      symbolic_target_(std::move(symbolic_target)),
      aside_(std::move(aside)) {
  struct stat info {};
  if (stat(hard_target_.c_str(), &info) == 0) {
    hard_inode_ = info.st_ino;
    hard_device_ = info.st_dev;
  } else {
    trouble_ = "no " + hard_target_;
  }
  thread_ = std::thread([this] { Loop(); });
}

NamePlanter::~NamePlanter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NamePlanter::Start() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    planting_ = true;
  }
  wake_.notify_all();
}

void NamePlanter::Pause() {
  // Asked first: the planter lets go of the lock after its round.
  pause_asked_.store(true);
  std::lock_guard<std::mutex> lock(mutex_);
  planting_ = false;
  pause_asked_.store(false);
}

std::string NamePlanter::trouble() {
  std::lock_guard<std::mutex> lock(mutex_);
  return trouble_;
}

void NamePlanter::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return ending_ || (planting_ && !pause_asked_.load() && trouble_.empty());
    });
    if (ending_) return;
    Round();
    ++rounds_;
  }
}

// Under mutex_.
void NamePlanter::Round() {
  if (link(hard_target_.c_str(), name_.c_str()) != 0 && errno != EEXIST) {
    trouble_ = "link: " + std::string(strerror(errno));
    return;
  }
  if (!Clear()) return;
  if (symlink(symbolic_target_.c_str(), name_.c_str()) != 0 && errno != EEXIST) {
    trouble_ = "symlink: " + std::string(strerror(errno));
    return;
  }
  Clear();
}

// Under mutex_.
bool NamePlanter::Planted(const std::string& path, bool& planted) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) trouble_ = "lstat: " + std::string(strerror(errno));
    return false;
  }
  planted = S_ISLNK(info.st_mode) || (info.st_ino == hard_inode_ && info.st_dev == hard_device_);
  return true;
}

// Under mutex_.
bool NamePlanter::Clear() {
  // Only a name seen to be planted is moved: another's file is moved aside
  // only when it came in the instant between the look and the move.
  bool planted = false;
  if (!Planted(name_, planted)) return true;
  if (planted) {
    if (rename(name_.c_str(), aside_.c_str()) != 0) {
      if (errno != ENOENT) trouble_ = "rename aside: " + std::string(strerror(errno));
      return true;
    }
    if (!Planted(aside_, planted)) return true;
    if (planted) {
      unlink(aside_.c_str());
      return true;
    }
    if (renameat2(AT_FDCWD, aside_.c_str(), AT_FDCWD, name_.c_str(), RENAME_NOREPLACE) != 0) {
      trouble_ = "could not give back the name: " + std::string(strerror(errno));
    } else {
      ++given_back_;
    }
  }
  // Another's file keeps the name, and nothing is planted again until the
  // next Start().
  planting_ = false;
  return false;
}

}  // namespace rolstat
