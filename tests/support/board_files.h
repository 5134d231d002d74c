#pragma once
// One board directory tree behind the FileSystem seam, either on the real
// file system (a scratch tree, with the host's own names) or in memory, so
// that one suite of tests can hold both to the same behaviour.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "platform/common/mapped_dos_names.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "support/host_tree.h"

namespace rolstat {

class BoardFiles {
 public:
  virtual ~BoardFiles() = default;
  virtual FileSystem& Files() = 0;
  // The names of these files' host, reading its variables from `environment`.
  virtual std::unique_ptr<DosNames> MakeNames(const Environment& environment) = 0;
  // The absolute host directory everything below is relative to.
  virtual std::string Root() = 0;
  virtual void AddFile(const std::string& relative, const std::string& bytes) = 0;
  virtual void AppendToFile(const std::string& relative, const std::string& bytes) = 0;
  virtual void AddDirectory(const std::string& relative) = 0;
  // Makes `relative` (under Root()) the current directory.
  virtual void Enter(const std::string& relative) = 0;
  // The directory `relative` under Root() as this host's PATH names it.
  virtual std::string PathElement(const std::string& relative) { return Root() + "/" + relative; }
};

// One way to make a board's files, by the name its tests are shown under.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<BoardFiles>()> make;
};
inline void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }
// The backends a contract runs on: this host's real files and the memory.
std::vector<Backend> HostAndMemory();

class HostBoardFiles : public BoardFiles {
 public:
  using NamesMaker =
      std::function<std::unique_ptr<DosNames>(FileSystem& files, const Environment& environment)>;
  // A host path as the host's DOS texts (PATH) write it.
  using DosTextMaker = std::function<std::string(const std::string& host_path)>;
  HostBoardFiles(std::unique_ptr<FileSystem> files, NamesMaker make_names,
                 DosTextMaker dos_text = {})
      : files_(std::move(files)),
        make_names_(std::move(make_names)),
        dos_text_(std::move(dos_text)) {}

  FileSystem& Files() override { return *files_; }
  std::unique_ptr<DosNames> MakeNames(const Environment& environment) override {
    return make_names_(*files_, environment);
  }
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
  std::string PathElement(const std::string& relative) override {
    return dos_text_ ? dos_text_(tree_.Path(relative)) : tree_.Path(relative);
  }

 private:
  HostTree tree_;
  std::optional<ScopedCurrentDirectory> current_;
  std::unique_ptr<FileSystem> files_;  // closed before the tree goes
  NamesMaker make_names_;
  DosTextMaker dos_text_;
};

// A scratch tree behind this host's own file system and names (one
// definition for each host, under support/<host>/).
std::unique_ptr<BoardFiles> MakeHostBoardFiles();

class MemoryBoardFiles : public BoardFiles {
 public:
  FileSystem& Files() override { return files_; }
  std::unique_ptr<DosNames> MakeNames(const Environment& environment) override {
    return std::make_unique<MappedDosNames>(files_, environment, ':');
  }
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
