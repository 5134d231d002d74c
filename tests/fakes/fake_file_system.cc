/*
 * Keeps a file tree in two collections keyed by normalized absolute paths and serves reads from
 * it. Callers' paths go through Absolute before a lookup, so different spellings of one path meet
 * at the same key. A handle holds just a path and a position, so a read takes whatever bytes the
 * map has at that moment. Open, SizeAndRewind, Read and Close first pass through Count, and a code
 * it gives ends the call before handles or positions change.
 */
#include "fakes/fake_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_error_code.h"

namespace rolstat {
namespace {

// Expects a path as Absolute makes it: "/board/USERS" gives "/board", and "/board" gives "/",
// where the plain substr would leave an empty string.
std::string ParentOf(const std::string& absolute) {
  size_t slash = absolute.rfind('/');
  return slash == 0 ? "/" : absolute.substr(0, slash);
}

}  // namespace

// Splits on slashes and rebuilds: with "/board" current, "../x//y/." becomes "/x/y". A ".." at the
// root has nothing to pop and is dropped.
std::string FakeFileSystem::Absolute(const std::string& path) const {
  if (path.empty()) return "";
  std::string whole = path[0] == '/' ? path : current_ + "/" + path;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    std::string part = whole.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

void FakeFileSystem::AddDirectory(const std::string& path) {
  for (std::string at = Absolute(path); at.size() > 1; at = ParentOf(at)) {
    directories_.insert(at);
  }
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& bytes) {
  std::string at = Absolute(path);
  AddDirectory(ParentOf(at));
  files_[at] = bytes;
}

void FakeFileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
  std::string at = Absolute(path);
  AddDirectory(ParentOf(at));
  files_[at] += bytes;
}

void FakeFileSystem::SetCurrentDirectory(const std::string& path) {
  current_ = Absolute(path);
  AddDirectory(current_);
}

// Kept under the absolute call number: after 3 calls, k = 1 is stored under 4.
void FakeFileSystem::FailOperation(int k, int code) { failures_[operation_count_ + k] = code; }

void FakeFileSystem::FailFirst(const std::string& prefix, int code) {
  prefix_failures_.emplace_back(prefix, code);
}

void FakeFileSystem::Remove(const std::string& path) {
  const std::string at = Absolute(path);
  files_.erase(at);
  directories_.erase(at);
}

std::string FakeFileSystem::PathOf(uint16_t handle) const {
  auto found = handles_.find(handle);
  return found == handles_.end() ? std::string() : found->second.path;
}

int FakeFileSystem::Count(const std::string& line) {
  ++operation_count_;
  log_.push_back(line);
  // Prefix failures go first, in the order they were set, and each is erased once used; a numbered
  // failure due on the same call is then passed over.
  for (auto it = prefix_failures_.begin(); it != prefix_failures_.end(); ++it) {
    if (line.compare(0, it->first.size(), it->first) == 0) {
      const int code = it->second;
      prefix_failures_.erase(it);
      return code;
    }
  }
  auto found = failures_.find(operation_count_);
  return found == failures_.end() ? 0 : found->second;
}

EntryKind FakeFileSystem::KindOfAbsolute(const std::string& path) const {
  if (files_.count(path)) return EntryKind::kFile;
  if (directories_.count(path)) return EntryKind::kDirectory;
  return EntryKind::kNone;
}

EntryKind FakeFileSystem::Kind(const std::string& path) { return KindOfAbsolute(Absolute(path)); }

std::vector<std::string> FakeFileSystem::List(const std::string& path) {
  std::string directory = Absolute(path);
  std::vector<std::string> names;
  if (KindOfAbsolute(directory) != EntryKind::kDirectory) return names;
  for (const auto& [entry, bytes] : files_) {
    if (ParentOf(entry) == directory) names.push_back(entry.substr(entry.rfind('/') + 1));
  }
  for (const std::string& entry : directories_) {
    // ParentOf makes the root its own parent, so without this check it would list itself under an
    // empty name.
    if (entry != "/" && ParentOf(entry) == directory) {
      names.push_back(entry.substr(entry.rfind('/') + 1));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

int FakeFileSystem::Open(const std::string& path, uint16_t& handle) {
  if (int code = Count("Open " + path)) return code;
  std::string at = Absolute(path);
  switch (KindOfAbsolute(at)) {
    case EntryKind::kFile:
      break;
    case EntryKind::kNone:
      // An empty path has no parent directory to find and would otherwise come out as
      // kDosPathNotFound.
      if (at.empty()) return kDosFileNotFound;
      return KindOfAbsolute(ParentOf(at)) == EntryKind::kDirectory ? kDosFileNotFound
                                                                   : kDosPathNotFound;
    default:
      return kDosAccessDenied;
  }
  while (next_handle_ == 0 || handles_.count(next_handle_)) ++next_handle_;
  // The loop above steps over 0, which the 16-bit counter reaches after 65535, and over numbers
  // still open.
  handle = next_handle_++;
  handles_[handle] = OpenFile{at, 0};
  return 0;
}

int FakeFileSystem::SizeAndRewind(uint16_t handle, int64_t& size) {
  if (int code = Count("SizeAndRewind " + PathOf(handle))) return code;
  auto found = handles_.find(handle);
  if (found == handles_.end()) return kDosInvalidHandle;
  size = static_cast<int64_t>(files_[found->second.path].size());
  found->second.position = 0;
  return 0;
}

int FakeFileSystem::Read(uint16_t handle, int64_t position, size_t count, size_t, uint8_t* scratch,
                         ReadBytes& got) {
  if (int code = Count("Read " + PathOf(handle) + " at " + std::to_string(position) + " count " +
                       std::to_string(count))) {
    return code;
  }
  auto found = handles_.find(handle);
  if (found == handles_.end()) return kDosInvalidHandle;
  OpenFile& file = found->second;
  const std::string& bytes = files_[file.path];
  // A negative position carries on from the handle's own: in a 1000-byte file read up to 600, a
  // count of 600 delivers 400, and the next such read gives 0 bytes with code 0.
  int64_t at = position < 0 ? file.position : position;
  // Past the end, start stops at the size, so the subtraction below cannot wrap around.
  size_t start = std::min(static_cast<size_t>(at), bytes.size());
  const size_t delivered = std::min(count, bytes.size() - start);
  if (delivered > 0) std::memcpy(scratch, bytes.data() + start, delivered);
  got = {scratch, delivered};
  file.position = at + static_cast<int64_t>(delivered);
  return 0;
}

int FakeFileSystem::Close(uint16_t handle) {
  // A failure ordered here leaves the handle open, so OpenCount still includes it.
  if (int code = Count("Close " + PathOf(handle))) return code;
  if (handles_.erase(handle) == 0) return kDosInvalidHandle;
  return 0;
}

}  // namespace rolstat
