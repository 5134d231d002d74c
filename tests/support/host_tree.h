#pragma once
// A scratch directory tree on the real file system, removed afterwards, a
// way to stand in one of its directories for the length of a test, and a
// look at everything below a folder.

#include <map>
#include <string>
#include <vector>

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

// Everything below a folder, by its path below it ('/' between the parts):
// a file with its bytes, a symbolic link (never followed) with what it
// points to, a folder with nothing.
using TreeContents = std::map<std::string, std::string>;
TreeContents ContentsOf(const std::string& root);
// The paths that are gone, new or changed from `before` to `after`.
std::vector<std::string> ChangedPaths(const TreeContents& before, const TreeContents& after);

}  // namespace rolstat
