#include "platform/common/mapped_dos_names.h"

#include <algorithm>
#include <vector>

#include "platform/dos_name_chars.h"

namespace rolstat {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// `base` (a host directory, or "" for the current one) and one entry name.
std::string Join(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

// The host directory standing for the root of drive `letter`.
std::string DriveRoot(char letter, const Environment& environment) {
  std::optional<std::string> root = environment.Get(std::string("ROLSTAT_DRIVE_") + Upper(letter));
  if (!root || root->empty()) return "/";
  return *root;
}

// The entry of `directory` to use for the DOS component `name`: the entry
// spelt exactly so when there is one, else the first that differs only in
// case, else `name` itself (which then fails where it is used).
std::string MatchEntry(const std::string& directory, const std::string& name, FileSystem& files) {
  if (files.Kind(Join(directory, name)) != EntryKind::kNone) return name;
  std::vector<std::string> entries = files.List(directory.empty() ? "." : directory);
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    if (SameIgnoringCase(entry, name)) return entry;
  }
  return name;
}

}  // namespace

std::string MappedDosNames::HostPathOf(std::string_view dos_name) {
  if (dos_name.empty()) return "";
  std::string_view rest = dos_name;
  std::string base;  // "" is the current directory
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    char letter = Upper(rest[0]);
    rest.remove_prefix(2);
    // "C:NAME" on the current drive is relative to the current directory;
    // any other drive's current directory is its root on this host.
    bool current_drive = letter == 'A' - 1 + kMappedCurrentDrive;
    if (!current_drive || (!rest.empty() && IsSeparator(rest[0]))) {
      base = DriveRoot(letter, environment_);
    }
  } else if (!rest.empty() && rest[0] == '\\') {
    base = DriveRoot('A' - 1 + kMappedCurrentDrive, environment_);
  } else if (!rest.empty() && rest[0] == '/') {
    base = "/";  // a host path, such as a PATH element
  }

  size_t start = 0;
  while (start < rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (end > start) {
      std::string name(rest.substr(start, end - start));
      base = Join(base, MatchEntry(base, name, files_));
    }
    start = end + 1;
  }
  return base.empty() ? "." : base;
}

std::optional<std::string> MappedDosNames::CurrentDirectoryText() {
  const std::string current = files_.CurrentDirectory();
  if (current.empty() || current[0] != '/') return std::nullopt;
  std::string root = environment_.Get("ROLSTAT_DRIVE_C").value_or("");
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  bool mapped = root.size() > 1 && root[0] == '/';
  std::string inside;
  if (mapped && current == root) {
    inside = "";
  } else if (mapped && current.starts_with(root + "/")) {
    inside = current.substr(root.size() + 1);
  } else {
    inside = current.substr(1);
  }
  for (char& c : inside) {
    if (c == '/') c = '\\';
  }
  return inside;
}

}  // namespace rolstat
