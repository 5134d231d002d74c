#pragma once
// A scratch directory tree on the real file system, removed afterwards, and
// a way to stand in one of its directories for the length of a test.

#include <string>

namespace rolstat {

class HostTree {
 public:
  HostTree();  // a fresh directory under the system's temporary directory
  ~HostTree();
  HostTree(const HostTree&) = delete;
  HostTree& operator=(const HostTree&) = delete;

  // The tree's absolute path, without a trailing "/".
  const std::string& Root() const { return root_; }
  // `relative` under Root(), as an absolute path.
  std::string Path(const std::string& relative) const;
  // Writes a file, making its directories as needed.
  void AddFile(const std::string& relative, const std::string& bytes);
  void AppendToFile(const std::string& relative, const std::string& bytes);
  void AddDirectory(const std::string& relative);

 private:
  std::string root_;
};

// Changes the process's current directory and changes it back when dropped.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& path);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace rolstat
