#pragma once
// An in-memory file system for tests, fuzzing and benchmarks. Files are byte
// strings under absolute host paths; their directories exist by implication,
// and empty ones can be added. Open handles keep reading the path they were
// opened on, so a test can let "the board" replace or extend a file while
// the program reads it. Every data-file call (Open, SizeAndRewind, Read,
// Close) is counted and logged, and any one of them can be made to fail.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace rolstat {

class FakeFileSystem : public FileSystem {
 public:
  // Starts with just the root directory, which is also current.
  FakeFileSystem() = default;

  // Relative paths in these verbs are taken against the current directory.
  void AddFile(const std::string& path, const std::string& bytes);
  void AppendToFile(const std::string& path, const std::string& bytes);
  void AddDirectory(const std::string& path);
  void SetCurrentDirectory(const std::string& path);
  // The `k`-th data-file call from now on (1 = the next) does nothing and
  // gives `code`; counting is the one OperationCount reports.
  void FailOperation(int k, int code);
  // The first data-file call from now on whose log line starts with
  // `prefix` (such as "Read /board/USERS/ALLUSERS.DAT") gives `code`.
  void FailFirst(const std::string& prefix, int code);
  // Takes a file or an empty directory away.
  void Remove(const std::string& path);
  // Data-file calls made so far.
  int OperationCount() const { return operation_count_; }
  // One line per data-file call, such as "Read 5 /board/CONFDESC.DAT at -1 count 600".
  const std::vector<std::string>& Log() const { return log_; }
  // The path behind a handle; empty when it is not open.
  std::string PathOf(uint16_t handle) const;
  // Handles open now.
  size_t OpenCount() const { return handles_.size(); }

  EntryKind Kind(const std::string& path) override;
  std::vector<std::string> List(const std::string& path) override;
  std::string CurrentDirectory() override { return current_; }
  int Open(const std::string& path, uint16_t& handle) override;
  int SizeAndRewind(uint16_t handle, int64_t& size) override;
  // Holds nothing at hand: one record at a time, copied into `scratch`.
  int Read(uint16_t handle, int64_t position, size_t count, size_t most, uint8_t* scratch,
           ReadBytes& got) override;
  int Close(uint16_t handle) override;

 private:
  struct OpenFile {
    std::string path;
    int64_t position = 0;
  };

  // `path` made absolute and plain: no ".", "..", or doubled "/"; "" stays "".
  std::string Absolute(const std::string& path) const;
  EntryKind KindOfAbsolute(const std::string& path) const;
  // Counts one data-file call; gives the code it is to fail with, or 0.
  int Count(const std::string& line);

  std::map<std::string, std::string> files_;
  std::set<std::string> directories_{"/"};
  std::string current_ = "/";
  std::map<uint16_t, OpenFile> handles_;
  uint16_t next_handle_ = 5;
  int operation_count_ = 0;
  std::map<int, int> failures_;  // call number -> code
  std::vector<std::pair<std::string, int>> prefix_failures_;
  std::vector<std::string> log_;
};

}  // namespace rolstat
