#pragma once
// Someone else in the report's folder: a thread that keeps swapping one
// name between a hard link to one file, a symbolic link to another and
// nothing, as fast as it can, until it finds a file by that name that is
// not its own (the program's report), which it leaves there. For tests that
// race the program's take-over of its report's name.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rolstat {

class NamePlanter {
 public:
  // `name` is the name swapped; `hard_target` a file it is made a second
  // name of; `symbolic_target` what the symbolic link says; `aside` a
  // free name on the same file system that a planted name is moved to
  // before it is removed. All are absolute paths but `symbolic_target`.
  NamePlanter(std::string name, std::string hard_target, std::string symbolic_target,
              std::string aside);
  ~NamePlanter();
  NamePlanter(const NamePlanter&) = delete;
  NamePlanter& operator=(const NamePlanter&) = delete;

  // Plants until it is paused or finds another's file by the name.
  void Start();
  // Returns once no round is under way: the name then holds nothing of
  // the planter's, only what someone else put there, if anything.
  void Pause();

  // Rounds made so far (each plants both links once).
  long rounds() const { return rounds_.load(); }
  // How often another's file that came in the instant between a look and a
  // move was moved aside and given back its name: meanwhile the name stood
  // for nothing, for as long as the planter was kept from its next call.
  long given_back() const { return given_back_.load(); }
  // What went wrong for the planter itself, if anything.
  std::string trouble();

 private:
  void Loop();
  void Round();
  // Takes away what is by the name when it is the planter's; false when it
  // is another's, which then keeps the name.
  bool Clear();
  // Whether `path` is one of the planter's links; false when nothing is there.
  bool Planted(const std::string& path, bool& planted);

  const std::string name_;
  const std::string hard_target_;
  const std::string symbolic_target_;
  const std::string aside_;
  ino_t hard_inode_ = 0;
  dev_t hard_device_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool planting_ = false;  // guarded by mutex_
  bool ending_ = false;    // guarded by mutex_
  std::string trouble_;    // guarded by mutex_
  std::atomic<bool> pause_asked_{false};
  std::atomic<long> rounds_{0};
  std::atomic<long> given_back_{0};
  std::thread thread_;
};

}  // namespace rolstat
