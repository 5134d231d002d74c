#pragma once
// One board directory tree behind the FileSystem seam, either on the real
// file system (a scratch tree) or in memory, so that one suite of tests can
// hold both to the same behaviour.

#include <memory>
#include <optional>
#include <string>

#include "fakes/fake_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "support/host_tree.h"

namespace rolstat {

class BoardFiles {
 public:
  virtual ~BoardFiles() = default;
  virtual FileSystem& Files() = 0;
  // The absolute host directory everything below is relative to.
  virtual std::string Root() = 0;
  virtual void AddFile(const std::string& relative, const std::string& bytes) = 0;
  virtual void AppendToFile(const std::string& relative, const std::string& bytes) = 0;
  virtual void AddDirectory(const std::string& relative) = 0;
  // Makes `relative` (under Root()) the current directory.
  virtual void Enter(const std::string& relative) = 0;
};

class HostBoardFiles : public BoardFiles {
 public:
  FileSystem& Files() override { return files_; }
  std::string Root() override { return tree_.Root(); }
  void AddFile(const std::string& relative, const std::string& bytes) override {
    tree_.AddFile(relative, bytes);
  }
  void AppendToFile(const std::string& relative, const std::string& bytes) override {
    tree_.AppendToFile(relative, bytes);
  }
  void AddDirectory(const std::string& relative) override { tree_.AddDirectory(relative); }
  void Enter(const std::string& relative) override {
    current_.reset();
    current_.emplace(tree_.Path(relative));
  }

 private:
  HostTree tree_;
  std::optional<ScopedCurrentDirectory> current_;
  PosixFileSystem files_;  // closed before the tree goes
};

class MemoryBoardFiles : public BoardFiles {
 public:
  FileSystem& Files() override { return files_; }
  std::string Root() override { return "/srv/board"; }
  void AddFile(const std::string& relative, const std::string& bytes) override {
    files_.AddFile(Root() + "/" + relative, bytes);
  }
  void AppendToFile(const std::string& relative, const std::string& bytes) override {
    files_.AppendToFile(Root() + "/" + relative, bytes);
  }
  void AddDirectory(const std::string& relative) override {
    files_.AddDirectory(Root() + "/" + relative);
  }
  void Enter(const std::string& relative) override {
    files_.SetCurrentDirectory(relative.empty() ? Root() : Root() + "/" + relative);
  }

 private:
  FakeFileSystem files_;
};

}  // namespace rolstat
