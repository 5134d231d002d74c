// The directory questions of the data layer: does a name exist, and which
// drive and directory are current.

#include <string>

#include "data/dir_text.h"
#include "data/dos_name.h"
#include "data/file_request.h"
#include "platform/dos_error_code.h"

namespace rolstat {
namespace {

// The longest directory text, its zero byte included.
constexpr size_t kDirectoryTextLimit = 64;

// The current directory as a DOS path on drive C, without drive letter and
// leading backslash: relative to ROLSTAT_DRIVE_C when the current directory
// lies inside it, else relative to the host root.
std::string CurrentDirectoryText(const std::string& current,
                                 const Environment& environment) {
  std::string root = environment.Get("ROLSTAT_DRIVE_C").value_or("");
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

// The outcome of one directory operation, before Drive is set.
uint16_t RunDirectoryOp(FileAccess& access) {
  FileRequest& request = access.request;
  if (request.Operation < 1 || request.Operation > 4) return kDosInvalidFunction;
  // An empty directory text skips the directory call itself.
  if (request.DirText.empty()) return 0;
  if (request.Operation != 1) {
    // Changing, making or removing directories is never done by this
    // program, and this layer changes nothing on the host.
    return kDosAccessDenied;
  }
  std::string text;
  uint16_t drive = request.Drive & 0xFF;
  // Drives other than C have no current directory here but their root.
  if (drive == 0 || drive == kCurrentDrive) {
    std::string current = access.files.CurrentDirectory();
    if (current.empty() || current[0] != '/') return kDosPathNotFound;
    text = CurrentDirectoryText(current, access.environment);
  }
  // A directory too deep for the text is refused rather than cut.
  if (text.size() + 1 > kDirectoryTextLimit) return kDosPathNotFound;
  PutDirText(request.DirText, text);
  return 0;
}

}  // namespace

// Wildcards are not expanded: the program only ever asks about whole names.
void CountMatches(FileAccess& access) {
  std::string path = HostPathOf(access.request.Name, access.environment, access.files);
  access.request.MatchCount = access.files.Kind(path) == EntryKind::kNone ? 0 : 1;
}

void DirectoryOp(FileAccess& access) {
  access.request.ErrorCode = RunDirectoryOp(access);
  access.request.Drive =
      static_cast<uint16_t>((access.request.Drive & 0xFF00) | kCurrentDrive);
}

}  // namespace rolstat
